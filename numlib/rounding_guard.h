// The guard of the fast paths. A value that the rules define as "form it in Extended, round it to
// 32 bits" is first estimated in double, with a bound on the distance between the two. Rounding is
// monotonic: if both ends of that interval round to the same 32 bits, so does everything between
// them. Only otherwise is the value formed in Extended.
//
// The bounds are written in u, the largest relative error of one operation in double; in Extended
// it is u/2048. That holds without exception here, since no product has more than three
// floats in it, which is far from the underflow and overflow of double. Results that are subnormal
// or infinite in 32 bits need no care either: the ends go through the same rounding as the result.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "numlib/arithmetic.h"
#include "numlib/series.h"
#include "numlib/widest_vectors.h"

namespace numlib {

constexpr bool fast_paths = KVO_EXACT_ONLY == 0;

constexpr double unit_roundoff = 0x1p-53;  // u

struct Estimate {
  double value;
  double error;  // must include u |value|, which doubt() may lose in forming the ends
};

// Bits tell -0 from +0, and their differences can be collected in a vector loop without branching.
inline std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Zero if the estimate settles the rounding.
inline std::uint32_t doubt(Estimate estimate) {
  return bits(to_single(estimate.value - estimate.error)) ^
         bits(to_single(estimate.value + estimate.error));
}

// The float that exact() gives, without calling it if the estimate will do.
template <class Exact>
float guarded(Estimate estimate, Exact exact) {
  if (fast_paths && doubt(estimate) == 0) [[likely]] {
    return to_single(estimate.value);
  }
  return exact();
}

// Sets each x[i] to the float that exact(i) gives, by a vector loop over estimate(i) if none of
// those is in doubt. Both functions may read x[i], but no other element of x.
template <class Estimator, class Exact>
void guarded_each(std::span<float> x, Estimator estimate, Exact exact) {
  if constexpr (fast_paths) {
    std::array<float, max_observations> rounded;
    const std::uint32_t doubts = with_widest_vectors([=, &rounded] {
      std::uint32_t any = 0;
      for (std::size_t i = 0; i < x.size(); ++i) {
        rounded[i] = to_single(estimate(i).value);
        any |= doubt(estimate(i));
      }
      return any;
    });
    if (doubts == 0) {
      std::copy_n(rounded.begin(), x.size(), x.begin());
      return;
    }
  }
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = exact(i);
}

}  // namespace numlib
