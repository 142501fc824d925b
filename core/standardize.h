#pragma once

#include <span>

namespace kvo {

// The mean from a running 32-bit sum. Fails on an empty series and on overflow.
float mean(std::span<const float> X);

// Standardizes X to mean 0 and sample standard deviation 1 (divisor N - 1). Fails with fewer than
// two values, with a standard deviation of zero, and when a sum overflows. No result is much above
// sqrt(N) in magnitude, so sums of their powers cannot overflow.
void STDIZE(std::span<float> X);

}  // namespace kvo
