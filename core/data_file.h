#pragma once

#include <cstddef>
#include <string_view>

#include "core/channels.h"
#include "numlib/series.h"

namespace kvo {

// Reads the first value of each of the first NOBS lines that hold one.
numlib::Series RDDATA(std::string_view DATFIL, std::size_t NOBS, Channels& channels);

}  // namespace kvo
