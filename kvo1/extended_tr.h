#pragma once

#include <cstddef>
#include <span>

#include "numlib/series.h"

namespace kvo {

// Standardizes X and gives TR(1..K). Unlike TRSDTR it keeps both sums in Extended, so that each
// TR(k) is rounded to 32 bits only once. Fails as STDIZE does, and when a lag reaches N.
numlib::PerLag TRSTAT(std::size_t K, std::span<float> X);

// The same for X as it stands.
numlib::PerLag extended_tr(std::size_t K, std::span<const float> X);

}  // namespace kvo
