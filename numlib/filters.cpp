#include "numlib/filters.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "numlib/running_sum.h"
#include "numlib/widest_vectors.h"

namespace numlib {
namespace {

// A fused multiply-add is the quickest step, but it rounds once where the rule rounds twice, first
// to Extended. So this is only a guess at feed_back, though hardly ever a wrong one.
void guess_feed_back(std::span<float> y, const Coefficients& c) {
  with_widest_vectors([y, c] {
    float value = y[0];
    for (std::size_t t = 1; t < y.size(); ++t) {
      value = std::fma(c[0], value, y[t]);
      for (std::size_t j = 2; j <= std::min(c.size(), t); ++j) {
        value = std::fma(c[j - 1], y[t - j], value);
      }
      y[t] = value;
    }
  });
}

// If the rule turns the guess's earlier values into its next one at every t, then by induction the
// guess is right. Unlike the recursion, that can be checked for all t at once.
bool feed_back_by_guessing(std::span<float> y, const Coefficients& c) {
  std::array<float, max_observations> guess;
  std::array<float, max_observations> check;
  std::copy(y.begin(), y.end(), guess.begin());
  std::copy(y.begin(), y.end(), check.begin());
  guess_feed_back({guess.data(), y.size()}, c);
  for (std::size_t j = 1; j <= c.size() && j < y.size(); ++j) {
    add_multiple({&check[j], y.size() - j}, c[j - 1], guess.data());
  }
  if (std::memcmp(guess.data(), check.data(), y.size_bytes()) != 0) return false;
  std::copy_n(guess.begin(), y.size(), y.begin());
  return true;
}

}  // namespace

void add_multiple(std::span<float> y, float factor, const float* x) {
  guarded_each(
      y, [=](std::size_t t) { return estimate_sum(y[t], double{factor} * x[t]); },
      [=](std::size_t t) { return add_product(y[t], factor, x[t]); });
}

void feed_back(std::span<float> y, const Coefficients& c) {
  if (c.size() == 0) return;
  if (fast_paths && has_fused_multiply_add() && feed_back_by_guessing(y, c)) return;

  for (std::size_t t = 0; t < y.size(); ++t) {
    for (std::size_t j = 1; j <= std::min(c.size(), t); ++j) {
      y[t] = add_product(y[t], c[j - 1], y[t - j]);
    }
  }
}

}  // namespace numlib
