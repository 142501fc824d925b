#include "core/tr_sums.h"

#include <algorithm>
#include <array>

#include "numlib/rounding_guard.h"
#include "numlib/widest_vectors.h"

namespace kvo {

using namespace numlib;

namespace {

// The definition.
TrSums sums_at_lag(std::span<const float> X, std::size_t k) {
  TrSums sums;
  for (std::size_t j = k; j < X.size(); ++j) {
    const Extended now = X[j];
    const Extended earlier = X[j - k];
    sums.SA = to_single(sums.SA + tr_term(now, earlier));
    sums.SB = to_single(sums.SB + tr_term(earlier, now));
  }
  return sums;
}

// The square in a term is exact, so the term is off by at most u |term|, and adding it costs
// u |value|. Extended errs by 1/2048 of the same, and the guard needs another u |value|. It is
// |term| that covers cancellation, where the value is small but the error is not.
Estimate estimate_sum(float sum, double term) {
  const double value = sum + term;
  return {value, 3 * unit_roundoff * (std::abs(term) + std::abs(value))};
}

constexpr std::size_t in_whole_vectors(std::size_t lanes) { return (lanes + 7) / 8 * 8; }
constexpr std::size_t max_lanes = in_whole_vectors(max_lags);

struct Lanes {
  std::array<float, max_lanes> SA{};
  std::array<float, max_lanes> SB{};
  std::array<std::uint32_t, max_lanes> doubts{};  // not zero if any step was in doubt
};

// A lag's sums are sequential, but the lags are independent: lag k runs in vector lane k - 1.
Lanes sums_side_by_side(std::size_t K, std::span<const float> X) {
  // Newest first, so that successive lags are neighbours. The zeros that stand for the time before
  // x(1) add nothing to the sums.
  std::array<double, max_observations + max_lanes> x{};
  std::reverse_copy(X.begin(), X.end(), x.begin());

  return with_widest_vectors([&x, N = X.size(), width = in_whole_vectors(K)] {
    Lanes lanes;
    for (std::size_t now = N; now-- > 0;) {
      for (std::size_t i = 0; i < width; ++i) {
        const Estimate SA = estimate_sum(lanes.SA[i], tr_term(x[now], x[now + 1 + i]));
        const Estimate SB = estimate_sum(lanes.SB[i], tr_term(x[now + 1 + i], x[now]));
        lanes.SA[i] = to_single(SA.value);
        lanes.SB[i] = to_single(SB.value);
        lanes.doubts[i] |= doubt(SA) | doubt(SB);
      }
    }
    return lanes;
  });
}

}  // namespace

TrSumsByLag tr_sums(std::size_t K, std::span<const float> X) {
  const Lanes lanes = fast_paths ? sums_side_by_side(K, X) : Lanes{};
  TrSumsByLag sums;
  for (std::size_t i = 0; i < K; ++i) {
    const bool settled = fast_paths && lanes.doubts[i] == 0;
    sums.push_back(settled ? TrSums{lanes.SA[i], lanes.SB[i]} : sums_at_lag(X, i + 1));
  }
  return sums;
}

}  // namespace kvo
