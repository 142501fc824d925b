#pragma once

#include <cstddef>

#include "numlib/matrix.h"

namespace numlib {

// A + shift I = L L' for a symmetric A, as far as that is numerically positive definite: each
// pivot must exceed the tolerance times its diagonal element.
class CholeskyFactor {
 public:
  CholeskyFactor(const Matrix& a, double shift, double tolerance);

  // The size of the largest leading submatrix that is positive definite.
  std::size_t definite_size() const { return definite_size_; }
  bool complete() const { return definite_size_ == lower_.size(); }

  // Needs a complete factor.
  Vector solve(Vector b) const;

 private:
  Matrix lower_;
  std::size_t definite_size_ = 0;
};

}  // namespace numlib
