#pragma once

#include <cstddef>
#include <span>

#include "numlib/arithmetic.h"
#include "numlib/series.h"

namespace kvo {

struct JointStatistics {
  numlib::PerLag Z;  // TR(k)/SDTR(k)
  float PORT = 0;    // the sum of Z(k)^2
  float TMAX = 0;    // the largest |Z(k)|
};

// Z(k) for one lag. Fails on an SDTR of zero, and on overflow.
float tr_ratio(float TR, numlib::Extended SDTR, std::size_t k);

// Fails as tr_ratio does, and if the sum of squares overflows.
JointStatistics JOINT(std::span<const float> TR, std::span<const float> SDTR);

// The same for ratios that are already formed.
JointStatistics JOINT(const numlib::PerLag& Z);

}  // namespace kvo
