/*
 * Drives the two solvers into each of the outcomes they can report that are named here, using
 * problems small enough to work out by hand. For the hybrid solver these are systems with a known
 * root or with none. For the least-squares solver, Curve supplies value, slope and curvature
 * independently, so a test can make the local model right, timid or plainly wrong and see which
 * rule ends the run.
 */
#include "numlib/levenberg_marquardt.h"
#include "numlib/powell_hybrid.h"
#include "tests/support.h"

namespace kvo::test {
namespace {

Vector rosenbrock(const Vector& x) { return {10 * (x[1] - x[0] * x[0]), 1 - x[0]}; }

TEST(PowellHybrid, FollowsRosenbrocksValley) {
  const HybridResult result = powell_hybrid(rosenbrock, {0, 0}, {-1.2, 1}, 1e-5, 100);
  EXPECT_EQ(result.stop, HybridStop::converged);
  EXPECT_THAT(result.x, Each(DoubleNear(1, 1e-5)));
}

TEST(PowellHybrid, SaysWhyItFailed) {
  const Equations parabola = [](const Vector& x) { return Vector{square(x[0] - 1)}; };
  const Equations ma1_moments = [](const Vector& x) { return Vector{dot(x, x), x[0] * x[1]}; };
  const Equations flat = [](const Vector&) { return Vector{0}; };
  EXPECT_EQ(powell_hybrid(rosenbrock, {0, 0}, {-1.2, 1}, 1e-5, 6).stop,
            HybridStop::evaluation_limit);
  // The equation (x - 1)^2 = 2 has real roots, but a tolerance of zero is out of reach. With -1 on
  // the right, as in the next case, there is no real root at all.
  EXPECT_EQ(powell_hybrid(parabola, {2}, {3}, 0, 100).stop, HybridStop::tolerance_too_small);
  EXPECT_EQ(powell_hybrid(parabola, {-1}, {3}, 1e-5, 100).stop, HybridStop::slow_steps);
  // No solution exists: if the squares sum to 1, the product is at most 1/2 and cannot be 1.
  EXPECT_EQ(powell_hybrid(ma1_moments, {1, 1}, {1, 0}, 1e-5, 100).stop, HybridStop::slow_jacobians);
  EXPECT_EQ(powell_hybrid(flat, {1}, {3}, 1e-5, 100).x[0], 3);  // a singular Jacobian does no harm
}

// A function of one variable, with a local model whose curvature is whatever the test says.
struct Curve final : LeastSquaresProblem {
  using Function = double (*)(double);

  Curve(Function value, Function derivative, double second)
      : f(value), slope(derivative), curvature(second) {}

  std::optional<double> evaluate(const Vector& x) override {
    at = x[0];
    return std::isfinite(f(at)) ? std::optional(f(at)) : std::nullopt;
  }
  // The slope is taken at the point last passed to evaluate(), so the solver must accept a point
  // before it tries another.
  LocalModel accept() override {
    LocalModel model{{slope(at)}, Matrix(1)};
    model.cross_product(0, 0) = curvature;
    return model;
  }

  Function f;
  Function slope;
  double curvature;
  double at = 0;
};

constexpr StoppingRules usual{1e-14, 3e-4, 2e-5, 0.9, 1e-5, 100, 400, 100};

// The curve and the rules are copies, so a change made for one case cannot reach the next. Every
// run starts at x = 1.
LeastSquaresStop stop(
    Curve curve, void (*change)(StoppingRules&) = [](StoppingRules&) {}) {
  StoppingRules rules = usual;
  change(rules);
  return levenberg_marquardt(curve, {1}, rules).value().stop;
}

TEST(LevenbergMarquardt, HasEveryStoppingRule) {
  using enum LeastSquaresStop;
  const auto bowl = [](double x) { return x * x / 2; };
  const auto raised = [](double x) { return 1 + x * x / 2; };
  const auto slope = [](double x) { return x; };
  const Curve timid(raised, slope, 100);  // goes a hundredth of the way in each step

  // A full step is slope over curvature, here 1, and lands on x = 0. There bowl is 0, while raised
  // is still 1 and only its slope vanishes.
  EXPECT_EQ(stop({bowl, slope, 1}), small_objective);
  EXPECT_EQ(stop({raised, slope, 1}), small_gradient);
  // The full step is 2 / 4e5 = 5e-6 here and 1 / 7e4, about 1.4e-5, in the next case.
  EXPECT_EQ(stop({raised, [](double x) { return 2 * x; }, 4e5}), false_convergence);
  EXPECT_EQ(stop({raised, slope, 7e4}), small_step);
  EXPECT_EQ(stop({raised, [](double x) { return -x; }, 1}), small_step);  // always rejected
  EXPECT_EQ(stop({raised, [](double) { return std::nan(""); }, std::nan("")}), small_step);
  EXPECT_EQ(stop({[](double x) { return 9 - x * x; }, [](double x) { return -2 * x; }, 10}),
            relative_function);
  // After 100 such steps x is still 0.99^100, about 0.37, so a limit on the work is reached before
  // the minimum. Lowering one limit to 5 makes that one come first.
  EXPECT_EQ(stop(timid), jacobian_limit);
  EXPECT_EQ(stop(timid, [](StoppingRules& rules) { rules.MXITER = 5; }), iteration_limit);
  EXPECT_EQ(stop(timid, [](StoppingRules& rules) { rules.MAXFCN = 5; }), evaluation_limit);
  // The line falls forever at a slope of 1, and the zero GRADTL keeps the gradient rule from
  // ending the run first.
  EXPECT_EQ(stop({[](double x) { return 1e4 + x; }, [](double) { return 1e0; }, 1e-9},
                 [](StoppingRules& rules) { rules.GRADTL = 0; }),
            unbounded);
}

TEST(LevenbergMarquardt, AnOverflowRejectsAStepButRefusesAStart) {
  // From x = 1 the full step is 1 / 0.01 = 100, far over the cliff at -2, so it must be shortened
  // before the run can settle at 0.
  Curve cliff([](double x) { return x < -2 ? HUGE_VAL : 1 + x * x / 2; },
              [](double x) { return x; }, 0.01);
  EXPECT_NEAR(levenberg_marquardt(cliff, {1}, usual).value().x[0], 0, 1e-3);
  EXPECT_FALSE(levenberg_marquardt(cliff, {-3}, usual));
}

}  // namespace
}  // namespace kvo::test
