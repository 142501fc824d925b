// The two running 32-bit sums behind each TR(k) of TRSDTR.
#pragma once

#include <cstddef>
#include <span>

#include "numlib/series.h"

namespace kvo {

// The square is formed first.
constexpr auto tr_term = [](auto squared, auto other) { return squared * squared * other; };

struct TrSums {
  float SA = 0;  // of x(j)^2 x(j-k), over j = k+1..N
  float SB = 0;  // of x(j-k)^2 x(j)
};

using TrSumsByLag = numlib::BoundedVector<TrSums, numlib::max_lags>;

// For k = 1..K.
TrSumsByLag tr_sums(std::size_t K, std::span<const float> X);

}  // namespace kvo
