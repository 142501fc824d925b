// The capacities and the arrays that have them. All arrays count from 0: X(i) is X[i - 1].
#pragma once

#include <cstddef>

#include "numlib/bounded_vector.h"

namespace numlib {

constexpr std::size_t max_observations = 1500;
constexpr std::size_t max_lags = 50;
constexpr std::size_t max_order = 12;

using Series = BoundedVector<float, max_observations>;
using PerLag = BoundedVector<float, max_lags>;
using Coefficients = BoundedVector<float, max_order>;

// w(t) = a(t) - sum of PMA(j) a(t-j) + sum of PAR(i) w(t-i), for innovations a(t).
struct ArmaModel {
  Coefficients PAR;  // p values
  Coefficients PMA;  // q values
};

}  // namespace numlib
