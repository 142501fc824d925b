#include "numlib/filters.h"

#include <algorithm>

#include "numlib/rounding_guard.h"
#include "numlib/widest_vectors.h"

namespace numlib {
namespace {

// The definition: y(t) with the earlier values fed back.
inline float fed_back(std::span<const float> y, const Coefficients& c, std::size_t t) {
  float value = y[t];
  for (std::size_t j = 1; j <= std::min(c.size(), t); ++j) {
    value = add_product(value, c[j - 1], y[t - j]);
  }
  return value;
}

// Guesses run ahead of the definition, as in running_sum. Here they are fused multiply-adds, which
// round once where the definition rounds twice, and so are hardly ever wrong. Returns how many
// values it has set: all of them, or those before the first wrong guess.
std::size_t run_ahead(std::span<float> y, const Coefficients& c) {
  return with_widest_vectors([y, c] {
    float guess = y[0];
    for (std::size_t t = 1; t < y.size(); ++t) {
      guess = std::fma(c[0], guess, y[t]);
      for (std::size_t j = 2; j <= std::min(c.size(), t); ++j) {
        guess = std::fma(c[j - 1], y[t - j], guess);
      }
      if (bits(guess) != bits(fed_back(y, c, t))) return t;
      y[t] = guess;
    }
    return y.size();
  });
}

}  // namespace

void add_multiple(std::span<float> y, float factor, const float* x) {
  for (std::size_t t = 0; t < y.size(); ++t) y[t] = add_product(y[t], factor, x[t]);
}

void feed_back(std::span<float> y, const Coefficients& c) {
  if (c.size() == 0) return;
  const std::size_t done = fast_paths && has_fused_multiply_add() ? run_ahead(y, c) : 0;
  for (std::size_t t = done; t < y.size(); ++t) y[t] = fed_back(y, c, t);
}

}  // namespace numlib
