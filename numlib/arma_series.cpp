/*
 * Simulates an ARMA series by adding the moving-average terms to the innovations and then feeding
 * back the autoregressive part.
 */
#include "numlib/arma_series.h"

#include "numlib/arithmetic.h"
#include "numlib/filters.h"

namespace numlib {

Series RNARM(std::size_t NW, const ArmaModel& model, Generator& generator) {
  const auto& [PAR, PMA] = model;
  const std::size_t q = PMA.size();

  BoundedVector<float, max_observations + max_order> SHOCKS(q + NW);
  generator.draw_normal(SHOCKS);

  Series Y(std::span<const float>(SHOCKS).subspan(q));
  // Y[0] starts from SHOCKS[q], so lag j starts j places earlier: with q = 2, lag 1 begins at
  // SHOCKS[1].
  for (std::size_t j = 1; j <= q; ++j) add_multiple(Y, -PMA[j - 1], SHOCKS.begin() + q - j);
  feed_back(Y, PAR);
  // Called only for its check, which throws if a value is not finite.
  for (const float y : Y) store(y, "a value");
  return Y;
}

}  // namespace numlib
