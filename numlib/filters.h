// The two halves of an ARMA recursion, with every value rounded to 32 bits after each term.
#pragma once

#include <span>

#include "numlib/series.h"

namespace numlib {

// y(t) += factor x(t). The caller delays x by where it points.
void add_multiple(std::span<float> y, float factor, const float* x);

// y(t) += c(1) y(t-1) + c(2) y(t-2) + ..., for t ascending and with nothing before y(1).
void feed_back(std::span<float> y, const Coefficients& c);

}  // namespace numlib
