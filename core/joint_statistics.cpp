/*
 * Forms the ratios and gathers their sum of squares and largest magnitude in one pass; ratios 1,
 * -3 and 2 give PORT = 14 and TMAX = 3.
 */
#include "core/joint_statistics.h"

#include <algorithm>

namespace kvo {

using namespace numlib;

// The lag k serves only the failure messages.
float tr_ratio(float TR, Extended SDTR, std::size_t k) {
  return store(divide(TR, SDTR, "the standard deviation of TR(", k, ") is zero"),
               "TR(k)/SDTR(k) at lag ", k);
}

JointStatistics JOINT(std::span<const float> TR, std::span<const float> SDTR) {
  PerLag Z;
  for (std::size_t k = 1; k <= TR.size(); ++k) Z.push_back(tr_ratio(TR[k - 1], SDTR[k - 1], k));
  return JOINT(Z);
}

JointStatistics JOINT(const PerLag& Z) {
  JointStatistics joint{.Z = Z};
  for (const float z : Z) {
    joint.PORT = store(add_product(joint.PORT, z, z), "the portmanteau statistic");
    joint.TMAX = std::max(joint.TMAX, std::abs(z));
  }
  return joint;
}

}  // namespace kvo
