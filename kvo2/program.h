#pragma once

#include "core/channels.h"
#include "core/console.h"

namespace kvo {

// The residual test: tests the residuals of the fitted ARMA(p,q) model, or with p = q = 0 the
// series itself, against series simulated from that model and treated in the same way.
void KVO2MAIN(Channels& channels, Console& console);

}  // namespace kvo
