/*
 * Draws a series from a model with a generator rebuilt from ISEED at each call, then standardizes
 * it.
 */
#include "core/arma_simulation.h"

#include "core/standardize.h"
#include "numlib/arithmetic.h"
#include "numlib/arma_series.h"

namespace kvo {

using namespace numlib;

Series ARMSIM(std::size_t N, const ArmaModel& model, std::int32_t& ISEED) {
  try {
    Generator generator;
    generator.SEEDSET(ISEED);
    Series Y = RNARM(N, model, generator);
    // If RNARM throws, this line is not reached and ISEED keeps its old value.
    ISEED = generator.SEEDGET();
    STDIZE(Y);
    return Y;
  } catch (const ArithmeticFault& fault) {
    if (fault.kind() != Fault::overflow) throw;
    throw ArithmeticFault(Fault::overflow, fault.what(),
                          ": the fitted model is explosive; try differencing or other orders");
  }
}

}  // namespace kvo
