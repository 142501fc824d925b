#include "numlib/least_squares.h"

#include <algorithm>
#include <array>

#include "numlib/arithmetic.h"
#include "numlib/cholesky.h"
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

// Sums in interleaved parts, which need not wait for each other.
template <class X, class Y>
double inner_product(const X* x, const Y* y, std::size_t n) {
  std::array<double, 8> parts{};
  std::size_t t = 0;
  for (; t + parts.size() <= n; t += parts.size()) {
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i] += double{x[t + i]} * y[t + i];
  }
  for (; t < n; ++t) parts[0] += double{x[t]} * y[t];
  return std::accumulate(parts.begin(), parts.end(), 0.0);
}

void compute_residuals(std::span<const float> W, const ArmaModel& model, std::span<float> a) {
  const auto& [PAR, PMA] = model;
  const std::size_t p = PAR.size();
  for (std::size_t t = 0; t < a.size(); ++t) {
    float value = W[p + t];
    for (std::size_t i = 1; i <= p; ++i) value = add_product(value, -PAR[i - 1], W[p + t - i]);
    for (std::size_t j = 1; j <= std::min(PMA.size(), t); ++j) {
      value = add_product(value, PMA[j - 1], a[t - j]);
    }
    a[t] = value;
  }
}

// Differentiating the recursion for a(t) gives each column of the Jacobian as
//
//   d(t) = source(t) + sum of PMA(j) d(t-j),   d(t) = 0 for t <= p,
//
// with the source -w(t-i) for PAR(i), and a(t-j) for PMA(j). As a(t) is itself zero up to p, the
// MA columns are one series at q different delays.
LocalModel local_model(std::span<const float> W, const ArmaFit& fit) {
  const auto& [PAR, PMA] = fit.model;
  const std::size_t p = PAR.size();
  const std::size_t q = PMA.size();
  const std::size_t n = fit.RESID.size();

  // Each begins with q zeros. The last one, number p, is the undelayed MA series.
  std::array<std::array<double, max_order + max_observations>, max_order + 1> d;
  for (std::size_t i = 0; i <= p; ++i) {
    std::fill_n(d[i].begin(), q, 0.0);
    for (std::size_t t = 0; t < n; ++t) d[i][q + t] = i < p ? -W[p + t - i - 1] : fit.RESID[t];
  }
  for (std::size_t t = q; q > 0 && t < q + n; ++t) {
    for (std::size_t i = 0; i <= p; ++i) {
      double value = d[i][t];
      for (std::size_t j = q; j >= 1; --j) value += PMA[j - 1] * d[i][t - j];
      d[i][t] = value;
    }
  }
  const auto column = [&](std::size_t i) { return i < p ? &d[i][q] : &d[p][q - (i - p + 1)]; };

  LocalModel model{Vector(p + q), Matrix(p + q)};
  for (std::size_t i = 0; i < p + q; ++i) {
    model.gradient[i] = inner_product(column(i), fit.RESID.begin(), n);
    for (std::size_t j = 0; j <= i; ++j) {
      model.cross_product(i, j) = inner_product(column(i), column(j), n);
      model.cross_product(j, i) = model.cross_product(i, j);
    }
  }
  return model;
}

class ArmaProblem final : public LeastSquaresProblem {
 public:
  ArmaProblem(std::span<const float> W, std::size_t p)
      : W_(W), p_(p), trial_{{}, Series(W.size() - p)} {}

  std::optional<double> evaluate(const Vector& x) override {
    trial_.model = as_model(x, p_);
    Series& a = trial_.RESID;
    compute_residuals(W_, trial_.model, a);
    const double sum_of_squares = inner_product(a.begin(), a.begin(), a.size());
    if (!std::isfinite(to_single(sum_of_squares))) return std::nullopt;
    return sum_of_squares / 2;
  }

  LocalModel accept() override {
    accepted_ = trial_;
    return local_model(W_, accepted_);
  }

  const ArmaFit& accepted() const { return accepted_; }

 private:
  std::span<const float> W_;
  std::size_t p_;
  ArmaFit trial_;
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
