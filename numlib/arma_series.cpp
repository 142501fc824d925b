#include "numlib/arma_series.h"

#include "numlib/arithmetic.h"

namespace numlib {

Series RNARM(std::size_t NW, const ArmaModel& model, Generator& generator) {
  const auto& [PAR, PMA] = model;
  const std::size_t q = PMA.size();

  BoundedVector<float, max_observations + max_order> SHOCKS(q + NW);
  for (float& shock : SHOCKS) shock = generator.normal();

  Series Y(NW);
  for (std::size_t t = 0; t < NW; ++t) {
    float y = SHOCKS[q + t];
    for (std::size_t j = 1; j <= q; ++j) y = add_product(y, -PMA[j - 1], SHOCKS[q + t - j]);
    for (std::size_t j = 1; j <= std::min(PAR.size(), t); ++j) {
      y = add_product(y, PAR[j - 1], Y[t - j]);
    }
    Y[t] = y;
  }
  for (const float y : Y) store(y, "a value");
  return Y;
}

}  // namespace numlib
