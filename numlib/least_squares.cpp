#include "numlib/least_squares.h"

#include <algorithm>
#include <array>
#include <functional>

#include "numlib/arithmetic.h"
#include "numlib/cholesky.h"
#include "numlib/filters.h"
#include "numlib/inner_product.h"
#include "numlib/levenberg_marquardt.h"

namespace numlib {
namespace {

// With e = 2^-23.
constexpr StoppingRules rules{
    .AFTOL = 1.4210855e-14F,  // e^2
    .GRADTL = 3.4526698e-4F,  // e^(1/2)
    .STEPTL = 2.4221810e-5F,  // e^(2/3)
    .RFTOL = 0.90000004F,     // 1 - sqrt(1 - TOLSS), for TOLSS = 0.99
    .FALSTL = 100 * single_epsilon,
    .MXITER = 100,
    .MAXFCN = 400,
    .MAXJAC = 100,
};
constexpr float rank_tolerance = 100 * single_epsilon;

// The unknowns are PAR(1..p) followed by PMA(1..q).
Vector as_unknowns(const ArmaModel& model) {
  Vector x;
  for (const float value : model.PAR) x.push_back(value);
  for (const float value : model.PMA) x.push_back(value);
  return x;
}

ArmaModel as_model(const Vector& x, std::size_t p) {
  ArmaModel model;
  for (std::size_t i = 0; i < x.size(); ++i) {
    (i < p ? model.PAR : model.PMA).push_back(to_single(x[i]));
  }
  return model;
}

// a(p+1..N) for the fit's model.
void compute_residuals(std::span<const float> W, ArmaFit& fit) {
  const auto& [PAR, PMA] = fit.model;
  const std::size_t p = PAR.size();
  std::copy_n(&W[p], fit.RESID.size(), fit.RESID.begin());
  for (std::size_t i = 1; i <= p; ++i) add_multiple(fit.RESID, -PAR[i - 1], &W[p - i]);
  feed_back(fit.RESID, PMA);
}

// The derivatives of a(p+1..N), behind q zeros that stand for t <= p.
using Derivative = std::array<double, max_order + max_observations>;

// d(t) += sum of PMA(j) d(t-j), and the same for e. Each value must wait for the one before it, so
// that one is added last, and two series take no longer than one.
void filter_pair(Derivative& d, Derivative& e, std::size_t n, const Coefficients& PMA) {
  const std::size_t q = PMA.size();
  const double first = PMA[0];
  double previous_d = 0;
  double previous_e = 0;
  for (std::size_t t = q; t < q + n; ++t) {
    for (std::size_t j = 2; j <= q; ++j) {
      d[t] += PMA[j - 1] * d[t - j];
      e[t] += PMA[j - 1] * e[t - j];
    }
    d[t] = previous_d = d[t] + first * previous_d;
    e[t] = previous_e = e[t] + first * previous_e;
  }
}

// Differentiating the recursion for a(t) gives each column of the Jacobian as the MA filter of a
// source: -w(t-i) for PAR(i), and a(t-j) for PMA(j). As a(t) is zero up to t = p, the MA columns
// are one series at q different delays.
LocalModel local_model(std::span<const float> W, const ArmaModel& model,
                       std::span<const double> a) {
  const std::size_t p = model.PAR.size();
  const std::size_t q = model.PMA.size();
  const std::size_t n = a.size();

  std::array<Derivative, max_order + 2> d;  // p for PAR, one for PMA, and zeros to fill a pair
  for (std::size_t i = 0; i <= p; ++i) std::fill_n(d[i].begin(), q, 0.0);
  for (std::size_t i = 0; i < p; ++i) {
    std::transform(&W[p - i - 1], &W[p - i - 1] + n, &d[i][q], std::negate{});
  }
  if (q > 0) {
    std::copy(a.begin(), a.end(), &d[p][q]);
    if (p % 2 == 0) std::fill_n(d[p + 1].begin(), q + n, 0.0);
    for (std::size_t i = 0; i <= p; i += 2) filter_pair(d[i], d[i + 1], n, model.PMA);
  }
  const auto column = [&](std::size_t i) { return i < p ? &d[i][q] : &d[p][q - (i - p + 1)]; };

  LocalModel local{Vector(p + q), Matrix(p + q)};
  for (std::size_t i = 0; i < p + q; ++i) {
    local.gradient[i] = inner_product(column(i), a.data(), n);
    for (std::size_t j = 0; j <= i; ++j) {
      local.cross_product(i, j) = inner_product(column(i), column(j), n);
      local.cross_product(j, i) = local.cross_product(i, j);
    }
  }
  return local;
}

class ArmaProblem final : public LeastSquaresProblem {
 public:
  ArmaProblem(std::span<const float> W, std::size_t p)
      : W_(W), p_(p), trial_{{}, Series(W.size() - p)}, a_(W.size() - p) {}

  std::optional<double> evaluate(const Vector& x) override {
    trial_.model = as_model(x, p_);
    compute_residuals(W_, trial_);
    std::copy(trial_.RESID.begin(), trial_.RESID.end(), a_.begin());
    const double sum_of_squares = inner_product(a_.begin(), a_.begin(), a_.size());
    if (!std::isfinite(to_single(sum_of_squares))) return std::nullopt;
    return sum_of_squares / 2;
  }

  LocalModel accept() override {
    accepted_ = trial_;
    return local_model(W_, trial_.model, a_);
  }

  const ArmaFit& accepted() const { return accepted_; }

 private:
  std::span<const float> W_;
  std::size_t p_;
  ArmaFit trial_;
  BoundedVector<double, max_observations> a_;  // the trial's residuals, widened
  ArmaFit accepted_;
};

// The rank is examined after the iteration, so its warning replaces the iteration's.
std::optional<Message> last_warning(const LeastSquaresResult& result) {
  const CholeskyFactor factor(result.cross_product, 0, rank_tolerance);
  if (!factor.complete()) {
    return Message{.severity = Severity::warning,
                   .code = 2,
                   .routines = {"NSLSE"},
                   .text =
                       "The leading %(I1) by %(I1) submatrix of the input matrix is not "
                       "nonnegative definite within the tolerance defined by TOL = %(R1).",
                   .integers = {factor.definite_size() + 1},
                   .real = rank_tolerance};
  }
  if (result.stop == LeastSquaresStop::small_objective ||
      result.stop == LeastSquaresStop::small_gradient) {
    return std::nullopt;
  }
  return Message{.severity = Severity::warning,
                 .code = 1,
                 .routines = {"NSLSE"},
                 .text =
                     "Least squares estimation of the parameters has failed to converge.  Increase "
                     "MAXBC and/or TOLBC and/or TOLSS.  The estimates of the parameters at the "
                     "last iteration may be used as new starting values."};
}

}  // namespace

LeastSquaresEstimates NSLSE(std::span<const float> W, const ArmaModel& start) {
  const std::size_t p = start.PAR.size();
  const std::size_t q = start.PMA.size();
  if (W.size() - p < p + q) {
    return {{},
            Message{.severity = Severity::terminal,
                    .code = 14,
                    .routines = {"N2LSE", "NSLSE"},
                    .text = "NOBS-IARDEG = %(I1).  NOBS-IARDEG must be greater than or equal to "
                            "NP = IMEAN + NPAR + NPMA = %(I2).",
                    .integers = {W.size() - p, p + q}}};
  }

  ArmaProblem problem(W, p);
  auto result = levenberg_marquardt(problem, as_unknowns(start), rules);
  if (!result) {
    // MA start values far from invertible make the residuals explode. Zeros cannot.
    result = levenberg_marquardt(problem, as_unknowns({start.PAR, Coefficients(q)}), rules);
  }
  if (!result) {
    throw ArithmeticFault(Fault::overflow,
                          "the preliminary AR estimates are so large that the sum of the squared "
                          "residuals is beyond the 32-bit range; try other orders");
  }
  return {problem.accepted(), last_warning(*result)};
}

}  // namespace numlib
