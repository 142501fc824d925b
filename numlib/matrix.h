// The solvers' small vectors and square matrices. They work in double, which leaves a wide margin
// over the 32-bit results, and in a fixed order of operations, which makes them repeatable.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "numlib/bounded_vector.h"
#include "numlib/series.h"

namespace numlib {

// A least-squares fit solves for its AR and MA coefficients together, hence twice the order.
constexpr std::size_t max_unknowns = 2 * max_order;

using Vector = BoundedVector<double, max_unknowns>;

class Matrix {
 public:
  explicit Matrix(std::size_t size) : size_(size) {}  // zeros

  std::size_t size() const { return size_; }
  // Rows are packed at a stride of size_, not max_unknowns: for size 3, element (1, 2) is at 1 * 3
  // + 2 = 5. The caller keeps the size within max_unknowns and both indices below the size.
  double& operator()(std::size_t row, std::size_t column) { return values_[row * size_ + column]; }
  double operator()(std::size_t row, std::size_t column) const {
    return values_[row * size_ + column];
  }

 private:
  std::array<double, max_unknowns * max_unknowns> values_{};
  std::size_t size_;
};

// The initial 0.0 makes the sum a double; a plain 0 would truncate it to int at each step. y needs
// at least as many elements as x.
inline double dot(const Vector& x, const Vector& y) {
  return std::inner_product(x.begin(), x.end(), y.begin(), 0.0);
}

inline double norm(const Vector& x) { return std::sqrt(dot(x, x)); }

inline Vector operator+(Vector x, const Vector& y) {
  for (std::size_t i = 0; i < x.size(); ++i) x[i] += y[i];
  return x;
}

inline Vector operator*(double factor, Vector x) {
  for (double& value : x) value *= factor;
  return x;
}

inline Vector operator-(const Vector& x) { return -1.0 * x; }
// Negation is exact, so this rounds just as a direct subtraction would.
inline Vector operator-(const Vector& x, const Vector& y) { return x + -y; }

inline Vector operator*(const Matrix& a, const Vector& x) {
  // Starts as zeros, onto which the loop adds.
  Vector product(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < a.size(); ++j) product[i] += a(i, j) * x[j];
  }
  return product;
}

inline Matrix transposed(const Matrix& a) {
  Matrix result(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < a.size(); ++j) result(j, i) = a(i, j);
  }
  return result;
}

}  // namespace numlib
