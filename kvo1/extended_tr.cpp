#include "kvo1/extended_tr.h"

#include "core/standardize.h"
#include "core/tr_statistic.h"
#include "core/tr_sums.h"
#include "numlib/inner_product.h"
#include "numlib/rounding_guard.h"

namespace kvo {

using namespace numlib;

namespace {

// The definition.
float exact_tr(std::span<const float> X, std::size_t k) {
  Extended S1 = 0;
  Extended S2 = 0;
  for (std::size_t j = k; j < X.size(); ++j) {
    const Extended now = X[j];
    const Extended earlier = X[j - k];
    S1 += tr_term(now, earlier);
    S2 += tr_term(earlier, now);
  }
  return tr_from_sums(S1, S2, k, X.size());
}

// Only the last rounding counts, so S1 and S2 may be summed in double and in any order.
class TrEstimator {
 public:
  explicit TrEstimator(std::span<const float> X) : N_(X.size()) {
    for (std::size_t j = 0; j < N_; ++j) {
      x_[j] = X[j];
      squares_[j] = square(x_[j]);  // exact
      M_ += squares_[j] * std::abs(x_[j]);
    }
  }

  // Since a^2 |b| + b^2 |a| <= |a|^3 + |b|^3, the magnitudes of the n = N - k terms of S1 and of S2
  // add up to at most 2 M. Errors are relative to that, however much cancels. In units of
  // 2 M u / n they are: those of the inner products; 1 each for the difference, the quotient and
  // the guard; (n + 2) / 2048 < 1 for all that happens in Extended; and 1 for the second-order
  // terms, the error of M among them.
  Estimate at_lag(std::size_t k) const {
    const std::size_t n = N_ - k;
    const double S1 = inner_product(&squares_[k], x_.data(), n);
    const double S2 = inner_product(squares_.data(), &x_[k], n);
    const auto units = static_cast<double>(inner_product_roundings(n) + 5);
    const auto terms = static_cast<double>(n);
    return {(S1 - S2) / terms, units * 2 * M_ * unit_roundoff / terms};
  }

 private:
  std::size_t N_;
  std::array<double, max_observations> x_{};
  std::array<double, max_observations> squares_{};
  double M_ = 0;  // the sum of |x|^3
};

}  // namespace

PerLag extended_tr(std::size_t K, std::span<const float> X) {
  PerLag TR;
  if (fast_paths && K < X.size()) {
    const TrEstimator estimator(X);
    for (std::size_t k = 1; k <= K; ++k) {
      TR.push_back(guarded(estimator.at_lag(k), [&] { return exact_tr(X, k); }));
    }
  } else {
    for (std::size_t k = 1; k <= K; ++k) TR.push_back(exact_tr(X, k));
  }
  return TR;
}

PerLag TRSTAT(std::size_t K, std::span<float> X) {
  STDIZE(X);
  return extended_tr(K, X);
}

}  // namespace kvo
