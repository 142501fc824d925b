#pragma once

#include "core/channels.h"
#include "core/console.h"

namespace kvo {

// The unfiltered test: tests the series itself. The fitted ARMA(p,q) model serves only to simulate,
// first for the standard deviations of TR(k) and then, on the same stream, for the p-values.
void KVO1MAIN(Channels& channels, Console& console);

}  // namespace kvo
