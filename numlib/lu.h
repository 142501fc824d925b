#pragma once

#include <array>
#include <cstddef>

#include "numlib/matrix.h"

namespace numlib {

// P A = L U, by Gaussian elimination with partial pivoting.
class LuFactors {
 public:
  explicit LuFactors(const Matrix& a);

  // Whether a pivot was no larger than the smallest normal float. If so, ask nothing else.
  bool singular() const { return singular_; }

  Vector solve(const Vector& b) const;

  // 1 / (|A| |A^-1|) in the 1-norm. At these sizes it is cheap to compute in full.
  double reciprocal_condition() const;

 private:
  Matrix factors_;                                // L below the diagonal, U on and above it
  std::array<std::size_t, max_unknowns> rows_{};  // row i of P A is row rows_[i] of A
  double norm_ = 0;
  bool singular_ = false;
};

}  // namespace numlib
