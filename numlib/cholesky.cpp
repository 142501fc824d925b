/*
 * Factors row by row, stopping at the first pivot that fails, and solves by forward and then back
 * substitution on the same triangle.
 */
#include "numlib/cholesky.h"

namespace numlib {

CholeskyFactor::CholeskyFactor(const Matrix& a, double shift, double tolerance) : lower_(a.size()) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double diagonal = a(i, i) + shift;
    double pivot = diagonal;
    for (std::size_t j = 0; j < i; ++j) {
      double sum = a(i, j);
      for (std::size_t k = 0; k < j; ++k) sum -= lower_(i, k) * lower_(j, k);
      lower_(i, j) = sum / lower_(j, j);
      pivot -= lower_(i, j) * lower_(i, j);
    }
    // An early return leaves definite_size_ at i and a zero on this diagonal, by which solve would
    // divide.
    if (!(pivot > tolerance * diagonal)) return;  // so written that a NaN fails too
    lower_(i, i) = std::sqrt(pivot);
    ++definite_size_;
  }
}

Vector CholeskyFactor::solve(Vector b) const {
  const std::size_t n = lower_.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < i; ++j) b[i] -= lower_(i, j) * b[j];
    b[i] /= lower_(i, i);
  }
  // Back substitution with L', read as lower_(j, i) because the upper triangle stays zero.
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = i + 1; j < n; ++j) b[i] -= lower_(j, i) * b[j];
    b[i] /= lower_(i, i);
  }
  return b;
}

}  // namespace numlib
