/*
 * Fits a line through centred sums and subtracts it from X in place. For X = 1, 3, 5 and T = 1, 2,
 * 3 the sums are STT = 2 and STX = 4, so B = 2, A = -1 and the result is 0, 0, 0.
 */
#include "core/detrend.h"

#include "core/standardize.h"
#include "numlib/arithmetic.h"

namespace kvo {

using namespace numlib;

// T must be at least as long as X, whose length drives the loops.
void DTREND(std::span<float> X, std::span<const float> T) {
  const float XBAR = mean(X);
  const float TBAR = mean(T);

  float STT = 0;
  float STX = 0;
  for (std::size_t i = 0; i < X.size(); ++i) {
    const Extended dt = Extended{T[i]} - TBAR;
    const Extended dx = Extended{X[i]} - XBAR;
    STT = store(STT + dt * dt, "the sum of squares of the time index");
    STX = store(STX + dx * dt, "the sum of products for the trend of the series");
  }
  const float B = store(divide(STX, STT, "a trend needs at least two values; NOBS is too small"),
                        "the slope of the trend");
  const float A = store(XBAR - Extended{B} * TBAR, "the intercept of the trend");

  for (std::size_t i = 1; i <= X.size(); ++i) {
    X[i - 1] = store(X[i - 1] - (A + Extended{B} * i), "detrended observation ", i);
  }
}

}  // namespace kvo
