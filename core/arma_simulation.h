#pragma once

#include <cstddef>
#include <cstdint>

#include "numlib/series.h"

namespace kvo {

// A standardized series of N values from the model. ISEED goes in as the seed and comes out as the
// generator's state, so that successive calls continue one stream. An explosive model overflows.
numlib::Series ARMSIM(std::size_t N, const numlib::ArmaModel& model, std::int32_t& ISEED);

}  // namespace kvo
