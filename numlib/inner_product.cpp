/*
 * Sums the products into interleaved partial sums and then joins these in halves, so the order of
 * additions depends on n alone.
 */
#include "numlib/inner_product.h"

#include <array>

#include "numlib/widest_vectors.h"

namespace numlib {

double inner_product(const double* x, const double* y, std::size_t n) {
  return with_widest_vectors([=] {
    std::array<double, inner_product_parts> parts{};
    std::size_t t = 0;
    for (; t + parts.size() <= n; t += parts.size()) {
#ifdef __clang__
#pragma nounroll  // once unrolled, the loop would stay scalar
#endif
      for (std::size_t i = 0; i < parts.size(); ++i) parts[i] += x[t + i] * y[t + i];
    }
    // For n = 70, two full rounds take 64 terms and the last 6 go to parts 0 to 5.
    for (std::size_t i = 0; t + i < n; ++i) parts[i] += x[t + i] * y[t + i];
    // Folds the upper half onto the lower: 32 parts become 16, 8, 4, 2 and then 1.
    for (std::size_t half = parts.size() / 2; half > 0; half /= 2) {
      for (std::size_t i = 0; i < half; ++i) parts[i] += parts[half + i];
    }
    return parts[0];
  });
}

}  // namespace numlib
