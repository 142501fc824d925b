#pragma once

#include <span>

namespace kvo {

// Fits the least-squares line A + B T to X and subtracts A + B i from X(i). Fails if T does not
// vary, as with a single value, and on overflow.
void DTREND(std::span<float> X, std::span<const float> T);

}  // namespace kvo
