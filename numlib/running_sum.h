// Running sums that are rounded to 32 bits after every term.
//
// A term is a generic function of floats, so that one formula serves both Extended and double. Its
// relative error must stay within that of three roundings: products, quotients and differences of
// the operands themselves qualify, but not a difference of rounded values.
#pragma once

#include <cmath>

#include "numlib/arithmetic.h"
#include "numlib/rounding_guard.h"

namespace numlib {

// The term is off by at most 3u |term|, and adding it costs u |value|. Extended errs by 1/2048 of
// the same, and the guard needs another u |value|: in all, less than 4u (|term| + |value|). It is
// |term| that covers cancellation, where the value is small but the error is not.
inline Estimate estimate_sum(float sum, double term) {
  const double value = sum + term;
  return {value, 4 * unit_roundoff * (std::abs(term) + std::abs(value))};
}

// One step: term(operands...) is formed in Extended and added unrounded, and the sum is rounded.
template <class Term, class... Operands>
float add_term(float sum, Term term, Operands... operands) {
  return guarded(estimate_sum(sum, term(double{operands}...)),
                 [&] { return to_single(sum + term(Extended{operands}...)); });
}

}  // namespace numlib
