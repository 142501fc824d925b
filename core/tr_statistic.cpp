/*
 * Computes TR(k) with a variance taken from a formula, so no simulation is needed for its standard
 * deviation. TRSDTR overwrites X with its standardized values, takes the third and fourth moments
 * once, and then combines them with the sums of each lag.
 */
#include "core/tr_statistic.h"

#include "core/standardize.h"
#include "core/tr_sums.h"
#include "numlib/running_sum.h"

namespace kvo {

using namespace numlib;

float tr_from_sums(Extended first, Extended second, std::size_t k, std::size_t N) {
  // N - k is unsigned, so k must not exceed N. Lags are taken upwards from 1, so k = N fails on
  // its zero divisor before a greater lag could wrap.
  return to_single(divide(first - second, N - k,
                          "NLAGS is not below the length of the tested series, which is ", N,
                          " after any differencing or fit"));
}

AnalyticTr TRSDTR(std::size_t K, std::span<float> X) {
  STDIZE(X);
  const std::size_t N = X.size();

  const float S3 = running_sum(X, cube);
  const float S4 = running_sum(X, fourth_power);
  const float m3 = to_single(Extended{S3} / N);
  const float m4 = to_single(Extended{S4} / N);

  const TrSumsByLag sums = tr_sums(K, X);
  AnalyticTr result;
  for (std::size_t k = 1; k <= K; ++k) {
    const auto [SA, SB] = sums[k - 1];
    result.TR.push_back(tr_from_sums(SA, SB, k, N));

    const Extended terms = N - k;
    const float V1 = to_single((m4 - square(Extended{m3})) * 2 / terms);
    // terms - k is N - 2k and may be negative: N = 10 and k = 6 give 2 * (4 - 6) / 16 = -0.25,
    // which then raises the variance.
    const float V2 = to_single(2 * (terms - k) / square(terms));
    const Extended variance = Extended{V1} - V2;
    result.VARTR.push_back(to_single(variance));
    result.SDTR.push_back(to_single(square_root(
        variance, "the variance of TR(", k, ") is negative (", variance,
        ") and has no square root; the tested series is too short or too nearly two-valued")));
  }
  return result;
}

}  // namespace kvo
