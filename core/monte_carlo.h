#pragma once

#include <cstdint>
#include <string_view>

#include "core/console.h"
#include "core/joint_statistics.h"
#include "numlib/arithmetic.h"

namespace kvo {

// The replications whose statistic fell below the observed one.
struct Counts {
  std::int32_t NEXMAX = 0;
  std::int32_t NEXPRT = 0;
};

struct PValues {
  float PVMAX = 0;
  float PVPORT = 0;
};

// Counts one replication. A tie is not counted, and so adds to the p-value.
void TALLY(const JointStatistics& observed, const JointStatistics& simulated, Counts& counts);

// 1 - NEX/NITER. Fails when NITER is 0.
float PVALUE(std::int32_t NEX, std::int32_t NITER);

// Counts an iteration in ICOUNT, and shows LABEL and ITER at every 100th.
void PROGRS(std::int32_t& ICOUNT, std::int32_t ITER, std::string_view LABEL, Console& console);

// One Monte Carlo run: NITER calls of iteration(), with progress lines.
template <class Iteration>
void monte_carlo(std::int32_t NITER, std::string_view LABEL, Console& console,
                 Iteration iteration) {
  std::int32_t ICOUNT = 0;
  for (std::int32_t done = 0; done < NITER; ++done) {
    const std::int32_t ITER = done + 1;
    try {
      iteration();
    } catch (const numlib::ArithmeticFault& fault) {
      // Without this, the user would look for the cause in the data.
      throw numlib::ArithmeticFault(fault.kind(), fault.what(), " (in ", LABEL, ITER, ")");
    }
    PROGRS(ICOUNT, ITER, LABEL, console);
  }
}

// The p-values from a run in which replicate() gives the JointStatistics of a new series.
template <class Replicate>
PValues monte_carlo_p_values(const JointStatistics& observed, std::int32_t NITER,
                             std::string_view LABEL, Console& console, Replicate replicate) {
  Counts counts;
  monte_carlo(NITER, LABEL, console, [&] { TALLY(observed, replicate(), counts); });
  return {.PVMAX = PVALUE(counts.NEXMAX, NITER), .PVPORT = PVALUE(counts.NEXPRT, NITER)};
}

}  // namespace kvo
