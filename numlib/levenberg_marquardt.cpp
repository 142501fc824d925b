#include "numlib/levenberg_marquardt.h"

#include <algorithm>

#include "numlib/arithmetic.h"
#include "numlib/cholesky.h"

namespace numlib {
namespace {

using Stop = LeastSquaresStop;

// Of the actual to the predicted decrease.
constexpr double acceptable = 1e-4;
constexpr double poor = 0.25;
constexpr double good = 0.75;

double typical_size(double x) { return std::max(std::abs(x), 1.0); }

double trace(const Matrix& a) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += a(i, i);
  return sum;
}

// The minimum of the local model within the radius is s(mu) = -(J'J + mu I)^-1 J'r, for mu = 0 if
// that step is short enough, else for the mu at which |s| = radius. Since 1/|s(mu)| is concave and
// increasing, Newton's method on 1/|s| = 1/radius (Hebden's iteration) rises from mu = 0 to that
// root without passing it. A model that cannot be factored at all gives a step of zero.
Vector trust_region_step(const LocalModel& model, double radius) {
  constexpr double negligible = 1e-13;  // relative to J'J: about its rounding error
  constexpr int max_attempts = 30;
  Vector step(model.gradient.size());
  double mu = 0;
  for (int attempt = 0; attempt < max_attempts; ++attempt) {
    const CholeskyFactor factor(model.cross_product, mu, negligible);
    if (!factor.complete()) {
      mu = 10 * std::max(mu, negligible * trace(model.cross_product));
      continue;
    }
    step = -factor.solve(model.gradient);
    if (norm(step) <= 1.1 * radius) break;
    mu += (norm(step) / radius - 1) * dot(step, step) / dot(step, factor.solve(step));
  }
  return norm(step) > radius ? radius / norm(step) * step : step;
}

struct Trial {
  Vector x;
  double f;
  double length;
  double relative_length;
  double actual;     // decrease of f
  double predicted;  // by the local model

  bool achieves(double share) const { return actual > 0 && actual >= share * predicted; }
};

class Minimizer {
 public:
  Minimizer(LeastSquaresProblem& problem, const StoppingRules& rules, const Vector& start, double f)
      : problem_(problem),
        rules_(rules),
        STEPMX_(1000 * std::max(norm(start), std::sqrt(static_cast<double>(start.size())))),
        radius_(STEPMX_),
        x_(start),
        f_(f),
        model_(problem.accept()) {}

  LeastSquaresResult minimize() {
    std::optional<Stop> stop = at_minimum();
    while (!stop) {
      const Trial trial = try_step();
      adjust_radius(trial);
      stop = trial.achieves(acceptable) ? accept(trial) : reject(trial);
    }
    return {x_, model_.cross_product, *stop};
  }

 private:
  Trial try_step() {
    Vector x = x_ + trust_region_step(model_, radius_);
    for (double& value : x) value = to_single(value);
    const Vector step = x - x_;
    double relative_length = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      relative_length = std::max(relative_length, std::abs(step[i]) / typical_size(x[i]));
    }
    ++evaluations_;
    const double f = problem_.evaluate(x).value_or(HUGE_VAL);
    return {.x = x,
            .f = f,
            .length = norm(step),
            .relative_length = relative_length,
            .actual = f_ - f,
            .predicted = -dot(step, model_.gradient + 0.5 * (model_.cross_product * step))};
  }

  void adjust_radius(const Trial& trial) {
    if (!trial.achieves(poor)) {
      radius_ = trial.length / 2;
    } else if (trial.achieves(good)) {
      radius_ = std::min(std::max(radius_, 2 * trial.length), STEPMX_);
    }
  }

  std::optional<Stop> accept(const Trial& trial) {
    const double f_before = f_;
    x_ = trial.x;
    f_ = trial.f;
    model_ = problem_.accept();
    ++iterations_;
    longest_steps_ = trial.length >= 0.99 * STEPMX_ ? longest_steps_ + 1 : 0;

    if (const auto stop = at_minimum()) return stop;
    if (const auto stop = stalled(trial, f_before)) return stop;
    return exhausted();
  }

  std::optional<Stop> reject(const Trial& trial) const {
    if (trial.relative_length <= rules_.STEPTL) return Stop::small_step;
    return exhausted();
  }

  std::optional<Stop> at_minimum() const {
    if (f_ <= rules_.AFTOL) return Stop::small_objective;
    for (std::size_t i = 0; i < x_.size(); ++i) {
      const double relative_gradient = std::abs(model_.gradient[i]) * typical_size(x_[i]) / f_;
      if (!(relative_gradient <= rules_.GRADTL)) return std::nullopt;  // a NaN is no minimum
    }
    return Stop::small_gradient;
  }

  std::optional<Stop> stalled(const Trial& trial, double f_before) const {
    const bool beats_model = trial.actual >= 2 * trial.predicted;
    if (!beats_model && trial.relative_length < rules_.FALSTL) return Stop::false_convergence;
    if (trial.relative_length <= rules_.STEPTL) return Stop::small_step;
    const double change = std::max(trial.actual, std::abs(trial.predicted));
    if (beats_model && change <= rules_.RFTOL * f_before) return Stop::relative_function;
    return std::nullopt;
  }

  std::optional<Stop> exhausted() const {
    const int jacobians = iterations_ + 1;  // one at the start, one at each accepted point
    if (iterations_ >= rules_.MXITER) return Stop::iteration_limit;
    if (evaluations_ >= rules_.MAXFCN) return Stop::evaluation_limit;
    if (jacobians >= rules_.MAXJAC) return Stop::jacobian_limit;
    if (longest_steps_ >= 5) return Stop::unbounded;
    return std::nullopt;
  }

  LeastSquaresProblem& problem_;
  const StoppingRules& rules_;
  double STEPMX_;
  double radius_;
  Vector x_;
  double f_;
  LocalModel model_;
  int iterations_ = 0;
  int evaluations_ = 1;
  int longest_steps_ = 0;  // in a row
};

}  // namespace

std::optional<LeastSquaresResult> levenberg_marquardt(LeastSquaresProblem& problem,
                                                      const Vector& start,
                                                      const StoppingRules& rules) {
  const std::optional<double> f = problem.evaluate(start);
  if (!f) return std::nullopt;
  return Minimizer(problem, rules, start, *f).minimize();
}

}  // namespace numlib
