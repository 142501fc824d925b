// Powell's hybrid method for n equations F(x) = target in n unknowns: dogleg steps within a trust
// radius, on a forward-difference Jacobian that Broyden's rank-one formula keeps up to date.
//
// Success means that the radius has become small, not that the residual has. Equations without a
// root therefore succeed near their closest point, provided that the tolerance is loose enough
// for the radius to reach it before the no-progress tests fire. The ARMA refits depend on this.
#pragma once

#include <cstddef>

#include "numlib/matrix.h"

namespace numlib {

enum class HybridStop {
  converged,            // radius <= tolerance |x|, or the residual is exactly zero
  evaluation_limit,     // F has been evaluated max_evaluations times
  tolerance_too_small,  // step <= 10 e |x| and radius <= 100 e |x|, for e = 2^-23
  slow_jacobians,       // 5 fresh Jacobians without a step that cuts |residual|^2 by 10%
  slow_steps,           // 10 steps without one that cuts it by 0.1%
};

struct HybridResult {
  Vector x;
  HybridStop stop;
};

using Equations = Vector (*)(const Vector& x);

HybridResult powell_hybrid(Equations F, const Vector& target, const Vector& start, double tolerance,
                           std::size_t max_evaluations);

}  // namespace numlib
