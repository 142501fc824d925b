// Minimizes f(x) = |r(x)|^2 / 2 over 32-bit vectors x by the trust-region form of the
// Levenberg-Marquardt method. The radius starts at its maximum, so that full Gauss-Newton steps
// are tried until one of them does poorly.
#pragma once

#include <optional>

#include "numlib/matrix.h"

namespace numlib {

// With J the Jacobian of r: f(x + s) is about f(x) + gradient's + s' cross_product s / 2.
struct LocalModel {
  Vector gradient;       // J'r
  Matrix cross_product;  // J'J
};

class LeastSquaresProblem {
 public:
  virtual ~LeastSquaresProblem() = default;

  // f(x), or nothing if the residuals overflow.
  virtual std::optional<double> evaluate(const Vector& x) = 0;

  // The point last evaluated becomes the iterate.
  virtual LocalModel accept() = 0;
};

struct StoppingRules {
  double AFTOL;
  double GRADTL;
  double STEPTL;
  double RFTOL;
  double FALSTL;
  int MXITER;
  int MAXFCN;
  int MAXJAC;
};

// In the order of testing. Steps and gradients are measured against max(|x(i)|, 1), in their
// largest component. Only the first two rules mean that a minimum has been reached.
enum class LeastSquaresStop {
  small_objective,    // f <= AFTOL
  small_gradient,     // gradient / f <= GRADTL
  false_convergence,  // actual decrease < 2 predicted, and step < FALSTL
  small_step,         // step <= STEPTL, accepted or not
  relative_function,  // actual decrease >= 2 predicted, and both <= RFTOL f
  iteration_limit,    // MXITER accepted steps
  evaluation_limit,   // MAXFCN evaluations of f
  jacobian_limit,     // MAXJAC evaluations of J
  unbounded,          // five steps in a row of length STEPMX = 1000 max(|start|, sqrt(n))
};

struct LeastSquaresResult {
  Vector x;  // the last accepted iterate
  Matrix cross_product;
  LeastSquaresStop stop;
};

// Gives nothing if f overflows at the start. Anywhere else an overflow only rejects the step.
std::optional<LeastSquaresResult> levenberg_marquardt(LeastSquaresProblem& problem,
                                                      const Vector& start,
                                                      const StoppingRules& rules);

}  // namespace numlib
