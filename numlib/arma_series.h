#pragma once

#include <cstddef>

#include "numlib/random.h"
#include "numlib/series.h"

namespace numlib {

// NW values of the model, from NW + q standard normal innovations and presample values of zero.
// Every value is rounded to 32 bits after each term. An explosive model may overflow.
Series RNARM(std::size_t NW, const ArmaModel& model, Generator& generator);

}  // namespace numlib
