#include "core/joint_statistics.h"

#include <algorithm>

#include "numlib/arithmetic.h"

namespace kvo {

using namespace numlib;

JointStatistics JOINT(std::span<const float> TR, std::span<const float> SDTR) {
  PerLag Z;
  for (std::size_t k = 1; k <= TR.size(); ++k) {
    const Extended ratio =
        divide(TR[k - 1], SDTR[k - 1], "the standard deviation of TR(", k, ") is zero");
    Z.push_back(store(ratio, "TR(k)/SDTR(k) at lag ", k));
  }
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
