#include "core/standardize.h"

#include "numlib/arithmetic.h"
#include "numlib/running_sum.h"

namespace kvo {

using namespace numlib;

float mean(std::span<const float> X) {
  // The sum of two floats rounds to the same 32 bits whether or not it passes through Extended.
  float S = 0;
  for (const float x : X) S += x;
  return to_single(divide(store(S, "the sum of the series"), X.size(),
                          "the series is empty; NOBS is too small"));
}

void STDIZE(std::span<float> X) {
  const float XBAR = mean(X);

  const float SS = running_sum(X, [XBAR](auto x) { return square(x - XBAR); });
  const Extended VAR = divide(store(SS, "the sum of the squared deviations of the series"),
                              X.size() - 1, "the series has only one value; NOBS is too small");
  const float SD = to_single(std::sqrt(VAR));

  check_division(Extended{X[0]} - XBAR, SD,
                 "the series is constant after any transformation or fit, or varies too little for "
                 "32 bits: its standard deviation is zero");

  // The difference is of exact operands, so cancellation does it no harm: it errs by u, as do the
  // quotient and the guard, and Extended by far less.
  guarded_each(
      X,
      [=](std::size_t i) {
        const double value = (double{X[i]} - XBAR) / SD;
        return Estimate{value, 4 * unit_roundoff * std::abs(value)};
      },
      [=](std::size_t i) { return to_single((Extended{X[i]} - XBAR) / SD); });
}

}  // namespace kvo
