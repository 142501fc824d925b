/*
 * Supplies the steps of a simulation run: tallying a replication, showing progress, and turning a
 * final count into a p-value.
 */
#include "core/monte_carlo.h"

#include "core/fields.h"

namespace kvo {

using namespace numlib;

void TALLY(const JointStatistics& observed, const JointStatistics& simulated, Counts& counts) {
  if (observed.TMAX > simulated.TMAX) ++counts.NEXMAX;
  if (observed.PORT > simulated.PORT) ++counts.NEXPRT;
}

float PVALUE(std::int32_t NEX, std::int32_t NITER) {
  // With 950 of 1000 replications below the observed value, this gives 0.05.
  return to_single(1 - divide(NEX, NITER, "NITER is 0, too small: a p-value needs at least 1"));
}

void PROGRS(std::int32_t& ICOUNT, std::int32_t ITER, std::string_view LABEL, Console& console) {
  if (++ICOUNT < 100) return;
  console.line({LABEL, integer_field(ITER, 5)});
  ICOUNT = 0;
}

}  // namespace kvo
