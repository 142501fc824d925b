#pragma once

#include <cstddef>
#include <span>

#include "numlib/arithmetic.h"
#include "numlib/rounding_guard.h"

namespace numlib {

// The sum of term(x) over X, each term formed in Extended and added unrounded, and the sum rounded
// to 32 bits after every term. The term must be a generic function.
//
// That loop is slow only because each step waits for the one before. So a guess in 32 bits runs
// ahead, and the exact step checks it without holding up the next guess. No bound is needed: a
// guess is kept only if it has the exact step's bits.
template <class Term>
float running_sum(std::span<const float> X, Term term) {
  const auto step = [&](float sum, float x) { return to_single(sum + term(Extended{x})); };
  float sum = 0;
  for (std::size_t i = 0; i < X.size(); ++i) {
    for (; fast_paths && i + 1 < X.size(); ++i) {
      const float guess = sum + term(X[i]);
      if (bits(guess) != bits(step(sum, X[i]))) break;
      sum = guess;
    }
    sum = step(sum, X[i]);
  }
  return sum;
}

}  // namespace numlib
