#pragma once

#include <cstddef>

namespace numlib {

// The sum of x[t] y[t] over t < n. It is taken in interleaved parts, which need not wait for each
// other, but in an order that is the same on every processor.
double inner_product(const double* x, const double* y, std::size_t n);

constexpr std::size_t inner_product_parts = 32;

// The most roundings that one term passes through: as a product, within its part, and in the five
// rounds that join the parts.
constexpr std::size_t inner_product_roundings(std::size_t n) {
  return 1 + n / inner_product_parts + 5;
}

}  // namespace numlib
