/*
 * Fits an ARMA model to a series by matching autocovariances. The lengths of the model's two
 * coefficient vectors carry the orders p and q through every stage. One set of autocovariances, up
 * to lag p+q, serves both stages. The AR stage must run first, because the MA stage filters the
 * autocovariances with the PAR it finds. The first message ends the work, and the model comes back
 * as far as it was filled.
 */
#include "numlib/moment_estimates.h"

#include <algorithm>
#include <functional>

#include "numlib/arithmetic.h"
#include "numlib/lu.h"
#include "numlib/powell_hybrid.h"

namespace numlib {
namespace {

// Lags are unsigned, so a plain a - b would wrap when b is larger. An autocovariance is the same
// at lags k and -k, hence the absolute value: distance(1, 3) is 2.
std::size_t distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// ACV(0..largest_lag), with divisor N in every term. The lags advance together, so that one
// sum need not wait for another.
PerLag autocovariances(std::span<const float> W, std::size_t largest_lag) {
  const Extended N = W.size();
  PerLag ACV(largest_lag + 1);
  for (std::size_t j = 0; j < W.size(); ++j) {
    // The bound by j keeps j - k from falling below zero: at j = 1 only lags 0 and 1 gain a term.
    for (std::size_t k = 0; k <= std::min(j, largest_lag); ++k) {
      // The sum is rounded to 32 bits after each term, so the order of the terms is part of the
      // result. Each lag still receives its terms in order of j.
      ACV[k] = to_single(ACV[k] + Extended{W[j - k]} * W[j] / N);
    }
  }
  return ACV;
}

// c(0..q): the autocovariances of w(t) - sum of PAR(i) w(t-i).
Vector filtered_autocovariances(std::span<const float> ACV, const ArmaModel& model) {
  // Lag 0 has weight -1, so this is the filter with its sign reversed. Weights enter only in
  // pairs, and the sign cancels.
  const auto a = [&](std::size_t i) { return i == 0 ? -1 : Extended{model.PAR[i - 1]}; };
  Vector c(model.PMA.size() + 1);
  for (std::size_t k = 0; k < c.size(); ++k) {
    Extended sum = 0;
    for (std::size_t i = 0; i <= model.PAR.size(); ++i) {
      for (std::size_t j = 0; j <= model.PAR.size(); ++j) {
        // The largest lag read is q + p, at k = q, i = p, j = 0. With p = 1 and PAR = 0.5, c(0) is
        // 1.25 ACV(0) - ACV(1); with p = 0, c is ACV itself.
        sum += a(i) * a(j) * ACV[distance(k + i, j)];
      }
    }
    c[k] = store(sum, "an autocovariance under the preliminary AR estimates");
  }
  return c;
}

// The autocovariances of the moving average of unit shocks with weights x(0..q).
Vector moving_average_autocovariances(const Vector& x) {
  Vector c(x.size());
  for (std::size_t k = 0; k < x.size(); ++k) {
    // For x = {2, 1} this gives c = {5, 2}.
    for (std::size_t j = 0; j + k < x.size(); ++j) c[k] += x[j] * x[j + k];
  }
  return c;
}

std::optional<Message> N2PE(std::span<const float> W, MomentSettings settings, ArmaModel& model) {
  const std::size_t p = model.PAR.size();
  const std::size_t q = model.PMA.size();
  // Beyond this test W has at least p+q+1 values, so even the highest lag has a product to sum.
  if (W.size() <= p + q) {
    return Message{.severity = Severity::terminal,
                   .code = 2,
                   .routines = {"N2PE", "NSPE"},
                   .text =
                       "NOBS = %(I1), NPAR = %(I2), and NPMA = %(I3).  NPAR+NPMA must be greater "
                       "than or equal to one and NOBS must be greater than NPAR+NPMA+1.",
                   .integers = {W.size(), p, q}};
  }
  // Looks for the first neighbours that differ; reaching the end means that all values are equal.
  if (std::adjacent_find(W.begin(), W.end(), std::not_equal_to{}) == W.end()) {
    return Message{.severity = Severity::terminal,
                   .code = 4,
                   .routines = {"N2PE", "NSPE"},
                   .text =
                       "The minimum element of W is W(%(I1)) = %(R1).  This equals the maximum "
                       "element of W.  The series is constant.",
                   .integers = {1},
                   .real = W[0]};
  }
  const PerLag ACV = autocovariances(W, p + q);
  if (p > 0) {
    if (auto error = A2MME(ACV, model)) return error;
  }
  return q > 0 ? M2MME(ACV, settings, model) : std::nullopt;
}

}  // namespace

MomentEstimates NSPE(std::span<const float> W, std::size_t NPAR, std::size_t NPMA,
                     MomentSettings settings) {
  ArmaModel model{Coefficients(NPAR), Coefficients(NPMA)};
  if (NPAR + NPMA == 0) {
    return {model, Message{.severity = Severity::terminal,
                           .code = 1,
                           .routines = {"NSPE"},
                           .text = "NPAR = %(I1) and NPMA = %(I2).  Each of them must be greater "
                                   "than or equal to 0 and their sum must be greater than or equal "
                                   "to one.",
                           .integers = {NPAR, NPMA}}};
  }
  const std::optional<Message> error = N2PE(W, settings, model);
  return {model, error};
}

std::optional<Message> A2MME(std::span<const float> ACV, ArmaModel& model) {
  const std::size_t p = model.PAR.size();
  const std::size_t q = model.PMA.size();
  const auto estimate = [](Extended value) { return store(value, "a preliminary AR estimate"); };
  const Message singular{.severity = Severity::terminal,
                         .code = 5,
                         .routines = {"A2MME", "N2PE", "NSPE"},
                         .text = "The Yule-Walker equations form a singular system of equations."};

  // With one unknown the system is a single ratio: for q = 0, ACV = {2, 1} gives 0.5.
  if (p == 1) {
    if (ACV[q] == 0) return singular;
    model.PAR = {estimate(Extended{ACV[q + 1]} / ACV[q])};
    return std::nullopt;
  }
  // Cramer's rule for the rows (at, before | next) and (next, at | last). For q = 0 and ACV = {2,
  // 1, 1}, D is 3 and both coefficients are 1/3.
  if (p == 2) {
    const Extended before = ACV[distance(q, 1)];
    const Extended at = ACV[q];
    const Extended next = ACV[q + 1];
    const Extended last = ACV[q + 2];
    const Extended D = at * at - before * next;
    if (D == 0) return singular;
    model.PAR = {estimate((next * at - last * before) / D),
                 estimate((at * last - next * next) / D)};
    return std::nullopt;
  }

  Matrix equations(p);
  Vector right_side(p);
  for (std::size_t i = 0; i < p; ++i) {
    // Row i matches lag q+i+1, beyond the reach of the MA part. For q = 1 and p = 3 the first row
    // is ACV(1), ACV(0), ACV(1), with ACV(2) on the right.
    for (std::size_t j = 0; j < p; ++j) equations(i, j) = ACV[distance(q + i, j)];
    right_side[i] = ACV[q + i + 1];
  }
  const LuFactors lu(equations);
  if (lu.singular()) return singular;
  if (lu.reciprocal_condition() <= single_epsilon) {
    return Message{.severity = Severity::fatal,
                   .code = 1,
                   .routines = {"NSPE"},
                   .text =
                       "The problem is ill-conditioned.  Transformation of the data or increased "
                       "precision in the calculations may be appropriate."};
  }
  const Vector solution = lu.solve(right_side);
  std::transform(solution.begin(), solution.end(), model.PAR.begin(), estimate);
  return std::nullopt;
}

std::optional<Message> M2MME(std::span<const float> ACV, MomentSettings settings,
                             ArmaModel& model) {
  const std::size_t q = model.PMA.size();
  const float RELERR = settings.RELERR == 0 ? 100 * single_epsilon : settings.RELERR;
  const std::size_t MAXIT = settings.MAXIT == 0 ? 200 : settings.MAXIT;

  const Vector c = filtered_autocovariances(ACV, model);
  // Must precede the square root below, which needs a positive variance.
  if (c[0] <= 0) {
    return Message{.severity = Severity::terminal,
                   .code = 7,
                   .routines = {"M2MME", "N2PE", "NSPE"},
                   .text =
                       "The variance of the derived moving average process is = %(R1).  It must "
                       "be greater than zero.  Check the elements of ACV.",
                   .real = to_single(c[0])};
  }

  // The start reproduces c(0) and gives zero at the other lags: c(0) = 4 starts from {2, 0, ...}.
  Vector start(q + 1);
  start[0] = std::sqrt(c[0]);
  // A fresh Jacobian costs q+1 evaluations and the step after it one more, so the budget covers
  // MAXIT such rounds.
  const auto [x, stop] =
      powell_hybrid(moving_average_autocovariances, c, start, RELERR, MAXIT * (q + 2));
  if (stop != HybridStop::converged) {
    return Message{.severity = Severity::fatal,
                   .code = 1,
                   .routines = {"NSPE"},
                   .text =
                       "The nonlinear equation solver did not converge to RELERR = %(R1) within "
                       "MAXIT = %(I1) iterations.",
                   .integers = {MAXIT},
                   .real = RELERR};
  }
  // x and -x have the same autocovariances, so the solver may end at either sign. Only a positive
  // x(0) is accepted, which also keeps the divisor below from being zero.
  if (x[0] <= 0) {
    return Message{.severity = Severity::terminal,
                   .code = 8,
                   .routines = {"M2MME", "N2PE", "NSPE"},
                   .text = "The estimate of random shock variance is equal to %(R1).",
                   .real = to_single(x[0])};
  }
  for (std::size_t j = 1; j <= q; ++j) {
    // Dividing by x(0) takes out the scale of the shocks, and the minus follows the model, which
    // subtracts its MA terms: x = {2, -1} gives PMA(1) = 0.5.
    model.PMA[j - 1] = store(-x[j] / x[0], "a preliminary MA estimate");
  }
  return std::nullopt;
}

}  // namespace numlib
