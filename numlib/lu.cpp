/*
 * Factors a matrix with row exchanges, solves systems from the factors, and measures conditioning
 * by building the inverse one column at a time. The constructor keeps both triangles in one matrix
 * and records the exchanges in rows_, which solve applies to the right-hand side. A pivot that is
 * too small ends the constructor early, with the elimination unfinished, so singular() must be
 * asked before anything else.
 */
#include "numlib/lu.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace numlib {
namespace {

double largest_column_sum(const Matrix& a) {
  double largest = 0;
  for (std::size_t j = 0; j < a.size(); ++j) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a(i, j));
    largest = std::max(largest, sum);
  }
  return largest;
}

}  // namespace

LuFactors::LuFactors(const Matrix& a) : factors_(a), norm_(largest_column_sum(a)) {
  Matrix& lu = factors_;
  const std::size_t n = a.size();
  std::iota(rows_.begin(), rows_.end(), std::size_t{0});
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t pivot = k;
    for (std::size_t i = k + 1; i < n; ++i) {
      if (std::abs(lu(i, k)) > std::abs(lu(pivot, k))) pivot = i;
    }
    singular_ = std::abs(lu(pivot, k)) <= std::numeric_limits<float>::min();
    if (singular_) return;

    std::swap(rows_[k], rows_[pivot]);
    // Whole rows are exchanged, so the multipliers already stored left of column k stay with their
    // rows.
    for (std::size_t j = 0; j < n; ++j) std::swap(lu(k, j), lu(pivot, j));
    for (std::size_t i = k + 1; i < n; ++i) {
      lu(i, k) /= lu(k, k);
      for (std::size_t j = k + 1; j < n; ++j) lu(i, j) -= lu(i, k) * lu(k, j);
    }
  }
}

Vector LuFactors::solve(const Vector& b) const {
  const std::size_t n = factors_.size();
  Vector x(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The diagonal of L is all ones and is not stored, so the forward pass does not divide.
    x[i] = b[rows_[i]];
    for (std::size_t j = 0; j < i; ++j) x[i] -= factors_(i, j) * x[j];
  }
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = i + 1; j < n; ++j) x[i] -= factors_(i, j) * x[j];
    x[i] /= factors_(i, i);
  }
  return x;
}

double LuFactors::reciprocal_condition() const {
  const std::size_t n = factors_.size();
  Matrix inverse(n);
  for (std::size_t j = 0; j < n; ++j) {
    Vector unit(n);
    unit[j] = 1;
    const Vector column = solve(unit);
    for (std::size_t i = 0; i < n; ++i) inverse(i, j) = column[i];
  }
  return 1 / (norm_ * largest_column_sum(inverse));
}

}  // namespace numlib
