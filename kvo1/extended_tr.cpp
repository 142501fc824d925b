#include "kvo1/extended_tr.h"

#include "core/standardize.h"
#include "core/tr_statistic.h"

namespace kvo {

using namespace numlib;

PerLag TRSTAT(std::size_t K, std::span<float> X) {
  STDIZE(X);
  PerLag TR;
  for (std::size_t k = 1; k <= K; ++k) {
    Extended S1 = 0;
    Extended S2 = 0;
    for (std::size_t j = k; j < X.size(); ++j) {
      const Extended now = X[j];
      const Extended earlier = X[j - k];
      S1 += now_squared_term(now, earlier);
      S2 += earlier_squared_term(now, earlier);
    }
    TR.push_back(tr_from_sums(S1, S2, k, X.size()));
  }
  return TR;
}

}  // namespace kvo
