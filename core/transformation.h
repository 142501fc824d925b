#pragma once

#include <cstdint>

#include "numlib/series.h"

namespace kvo {

// Transforms X by its code; differencing shortens it by one, and any other code leaves it alone.
//
//   1  logarithm                        3  first differences
//   2  logarithm, first differences     5  linear detrending
//   4  logarithm, linear detrending
//
// Fails on the logarithm of a value that is not positive, on overflow, and as DTREND does.
void TRANSF(std::int32_t ITRANS, numlib::Series& X);

}  // namespace kvo
