#pragma once

#include <span>

#include "numlib/series.h"

namespace kvo {

struct JointStatistics {
  numlib::PerLag Z;  // TR(k)/SDTR(k)
  float PORT = 0;    // the sum of Z(k)^2
  float TMAX = 0;    // the largest |Z(k)|
};

// Fails on an SDTR(k) of zero, and on overflow.
JointStatistics JOINT(std::span<const float> TR, std::span<const float> SDTR);

// The same for ratios that are already formed.
JointStatistics JOINT(const numlib::PerLag& Z);

}  // namespace kvo
