/*
 * Transforms the series in place in up to two steps: the logarithm, then differencing or
 * detrending. Codes 2 and 4 pass through the logarithm block and one later block, so the order of
 * the blocks matters.
 */
#include "core/transformation.h"

#include <numeric>

#include "core/detrend.h"
#include "numlib/arithmetic.h"

namespace kvo {

using namespace numlib;

void TRANSF(std::int32_t ITRANS, Series& X) {
  if (ITRANS == 1 || ITRANS == 2 || ITRANS == 4) {
    for (std::size_t i = 0; i < X.size(); ++i) {
      X[i] = to_single(logarithm(X[i], "observation ", i + 1, " is ", X[i],
                                 ", not positive, and transformation code ", ITRANS,
                                 " takes its logarithm"));
    }
  }
  if (ITRANS == 2 || ITRANS == 3) {
    for (std::size_t i = 0; i + 1 < X.size(); ++i) {
      X[i] = store(Extended{X[i + 1]} - X[i], "the difference of observations ", i + 1, " and ",
                   i + 2);
    }
    // The last value has no successor and was not differenced: 3 5 4 has become 2 -1 4, and 2 -1
    // remains.
    X.pop_back();
  }
  if (ITRANS == 4 || ITRANS == 5) {
    Series TREND(X.size());
    std::iota(TREND.begin(), TREND.end(), 1.0F);
    DTREND(X, TREND);
  }
}

}  // namespace kvo
