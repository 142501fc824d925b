#include "numlib/powell_hybrid.h"

#include <algorithm>
#include <optional>

#include "numlib/arithmetic.h"
#include "numlib/lu.h"

namespace numlib {
namespace {

constexpr double precision = single_epsilon;  // that of the callers' data and results
constexpr double initial_radius_factor = 100;

// Of the actual to the predicted gain: a step below `poor` has failed, even if it is accepted.
constexpr double acceptable = 1e-4;
constexpr double poor = 0.1;
constexpr double good = 0.5;

// The step that minimizes |r + J s| within the radius along the dogleg path, which runs down the
// gradient to the Cauchy point and from there straight to the Newton point, if there is one.
Vector dogleg(const Matrix& J, const Vector& r, double radius) {
  const LuFactors lu(J);
  const Vector newton = lu.singular() ? Vector(r.size()) : -lu.solve(r);
  if (!lu.singular() && norm(newton) <= radius) return newton;

  const Vector gradient = transposed(J) * r;
  const double slope = norm(gradient);
  if (slope == 0) return Vector(r.size());  // J is singular, and there is no way down
  const Vector downhill = -1 / slope * gradient;
  const double descent = slope / square(norm(J * downhill));
  const Vector cauchy = std::min(descent, radius) * downhill;
  if (descent >= radius || lu.singular()) return cauchy;

  // |cauchy + t leg| = radius. As b >= 0, this form of the positive root has no cancellation.
  const Vector leg = newton - cauchy;
  const double b = dot(cauchy, leg);
  const double c = square(radius) - square(descent);
  return cauchy + c / (b + std::sqrt(square(b) + dot(leg, leg) * c)) * leg;
}

// The share of |before|^2 that is gone in |after|^2.
double gain(const Vector& before, const Vector& after) {
  return 1 - dot(after, after) / dot(before, before);
}

class Solver {
 public:
  Solver(Equations F, const Vector& target, const Vector& start)
      : F_(F), target_(target), x_(start), r_(residual(start)), J_(start.size()) {
    radius_ = initial_radius_factor * (norm(x_) > 0 ? norm(x_) : 1);
  }

  HybridResult solve(double tolerance, std::size_t max_evaluations) {
    if (norm(r_) == 0) return {x_, HybridStop::converged};
    for (bool fresh = true;; fresh = failures_ == 2) {
      if (fresh) take_differences();
      const double step_length = try_step(fresh);
      if (const auto stop = stopping_rule(step_length, tolerance, max_evaluations)) {
        return {x_, *stop};
      }
    }
  }

 private:
  Vector residual(const Vector& x) {
    ++evaluations_;
    return F_(x) - target_;
  }

  void take_differences() {
    for (std::size_t j = 0; j < x_.size(); ++j) {
      const double h = std::sqrt(precision) * (x_[j] == 0 ? 1 : std::abs(x_[j]));
      Vector moved = x_;
      moved[j] += h;
      const Vector change = residual(moved) - r_;
      for (std::size_t i = 0; i < x_.size(); ++i) J_(i, j) = change[i] / h;
    }
  }

  // Returns the length of the step, taken or not.
  double try_step(bool fresh_jacobian) {
    const Vector step = dogleg(J_, r_, radius_);
    const double length = norm(step);
    if (!has_moved_) radius_ = std::min(radius_, length);

    const Vector predicted = r_ + J_ * step;
    const Vector actual = residual(x_ + step);
    const double actual_gain = gain(r_, actual);
    const double predicted_gain = gain(r_, predicted);
    const double ratio = actual_gain > 0 && predicted_gain > 0 ? actual_gain / predicted_gain : 0;

    adjust_radius(ratio, length);
    slow_steps_ = actual_gain >= 0.001 ? 0 : slow_steps_ + 1;
    slow_jacobians_ = actual_gain >= 0.1 ? 0 : slow_jacobians_ + (fresh_jacobian ? 1 : 0);
    if (length > 0) update_jacobian(step, actual - predicted);
    if (ratio >= acceptable) {
      x_ = x_ + step;
      r_ = actual;
      has_moved_ = true;
    }
    return length;
  }

  void adjust_radius(double ratio, double step_length) {
    if (ratio < poor) {
      successes_ = 0;
      ++failures_;
      radius_ /= 2;
      return;
    }
    failures_ = 0;
    ++successes_;
    if (std::abs(ratio - 1) <= 0.1) {
      radius_ = 2 * step_length;  // near a root, this is what brings the radius down
    } else if (ratio >= good || successes_ > 1) {
      radius_ = std::max(radius_, 2 * step_length);
    }
  }

  // Broyden: the least change of J that would have predicted this step without error.
  void update_jacobian(const Vector& step, const Vector& error) {
    const Vector direction = 1 / dot(step, step) * step;
    for (std::size_t i = 0; i < x_.size(); ++i) {
      for (std::size_t j = 0; j < x_.size(); ++j) J_(i, j) += error[i] * direction[j];
    }
  }

  // Success comes first: it counts even in the step that exhausts another limit.
  std::optional<HybridStop> stopping_rule(double step_length, double tolerance,
                                          std::size_t max_evaluations) const {
    if (radius_ <= tolerance * norm(x_) || norm(r_) == 0) return HybridStop::converged;
    if (evaluations_ >= max_evaluations) return HybridStop::evaluation_limit;
    if (std::max(radius_ / 10, step_length) / 10 <= precision * norm(x_)) {
      return HybridStop::tolerance_too_small;
    }
    if (slow_jacobians_ == 5) return HybridStop::slow_jacobians;
    if (slow_steps_ == 10) return HybridStop::slow_steps;
    return std::nullopt;
  }

  Equations F_;
  Vector target_;
  std::size_t evaluations_ = 0;
  Vector x_;
  Vector r_;  // F(x) - target
  Matrix J_;
  double radius_ = 0;
  bool has_moved_ = false;
  int successes_ = 0;  // in a row
  int failures_ = 0;   // in a row; the second calls for a fresh Jacobian
  int slow_steps_ = 0;
  int slow_jacobians_ = 0;
};

}  // namespace

HybridResult powell_hybrid(Equations F, const Vector& target, const Vector& start, double tolerance,
                           std::size_t max_evaluations) {
  return Solver(F, target, start).solve(tolerance, max_evaluations);
}

}  // namespace numlib
