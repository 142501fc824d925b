// Each fast path against the rule written out in Extended, bit for bit. Beside random series there
// are inputs on which double, or a single rounding, gives another float than the rule.
#include <random>

#include "core/standardize.h"
#include "core/tr_sums.h"
#include "kvo1/extended_tr.h"
#include "numlib/filters.h"
#include "numlib/running_sum.h"
#include "tests/support.h"

namespace kvo::test {
namespace {

MATCHER(SameBits, "") { return bits(std::get<0>(arg)) == bits(std::get<1>(arg)); }

std::vector<Series> random_series() {
  std::mt19937 engine(1);
  std::normal_distribution<float> normal;
  std::vector<Series> all;
  for (const std::size_t N : {2U, 3U, 9U, 32U, 33U, 51U, 300U, 1499U, 1500U}) {
    for (const float scale : {1.0F, 1e9F, 1e-14F}) {  // the last makes the cubes subnormal
      Series& X = all.emplace_back(N);
      for (float& x : X) x = scale * normal(engine);
    }
  }
  return all;
}

std::size_t most_lags(const Series& X) { return std::min(X.size() - 1, max_lags); }

void expect_exact_tr_sums(const Series& X) {
  const TrSumsByLag sums = tr_sums(most_lags(X), X);
  for (std::size_t k = 1; k <= most_lags(X); ++k) {
    float SA = 0;
    float SB = 0;
    for (std::size_t j = k; j < X.size(); ++j) {
      SA = to_single(SA + Extended{X[j]} * X[j] * X[j - k]);
      SB = to_single(SB + Extended{X[j - k]} * X[j - k] * X[j]);
    }
    ASSERT_THAT(sums[k - 1], FieldsAre(ResultOf(bits, bits(SA)), ResultOf(bits, bits(SB))))
        << PrintToString(X);
  }
}

TEST(FastPath, TrSums) {
  for (const Series& X : random_series()) expect_exact_tr_sums(X);

  // The second term of SA is half a unit in the last place of the first, times 1 - 3 * 2^-34. At
  // the smaller scale the sum is subnormal. Led by zeros and negated, the series tests SB.
  for (const float scale : {1.0F, 0x1p-42F}) {
    for (int i = 0; i < 16; ++i) {
      const float first = (scale == 1 ? 1.5F : 0.75F) + to_single(i) * single_epsilon;
      const float b = scale * (1 - 0x1p-16F);
      const float a = scale * 0x1p-12F * (1 + 0x1p-17F);
      expect_exact_tr_sums({scale * first, b, a});
      expect_exact_tr_sums({scale * first, scale, 0, a, b});
    }
  }

  // The second term cancels the first, and leaves little but its own last bits.
  std::mt19937 engine(2);
  std::uniform_real_distribution<float> uniform(1, 2);
  for (int i = 0; i < 2000; ++i) {
    const float a = uniform(engine);
    const float b = uniform(engine);
    expect_exact_tr_sums({-a * a / b, b, a});
  }
}

void expect_exact_extended_tr(const Series& X) {
  PerLag expected;
  for (std::size_t k = 1; k <= most_lags(X); ++k) {
    Extended S1 = 0;
    Extended S2 = 0;
    for (std::size_t j = k; j < X.size(); ++j) {
      S1 += Extended{X[j]} * X[j] * X[j - k];
      S2 += Extended{X[j - k]} * X[j - k] * X[j];
    }
    expected.push_back(to_single((S1 - S2) / (X.size() - k)));
  }
  EXPECT_THAT(extended_tr(most_lags(X), X), Pointwise(SameBits(), expected));
}

TEST(FastPath, ExtendedTr) {
  for (Series X : random_series()) {
    expect_exact_extended_tr(X);
    // In a palindrome the two sums cancel, and only their rounding errors are left.
    std::copy(X.begin(), X.begin() + X.size() / 2, std::reverse_iterator(X.end()));
    expect_exact_extended_tr(X);
  }
  // Each pair x, -x adds 2 x^3, so TR(1) = (1 + 2^-24 + 2^-57) / 4: just above a midpoint.
  expect_exact_extended_tr({1, -1, 0, 0x1p-8F, -0x1p-8F, 0, 0x1p-19F, -0x1p-19F, 0});
}

TEST(FastPath, Standardize) {
  std::vector<Series> all = random_series();
  // Found by search: in each, double puts one quotient on a midpoint.
  all.push_back(
      {0x1.c34a14p+0F, -0x1.c34a14p+0F, 0x1.5ed35ep-1F, -0x1.5ed35ep-1F, -0x1.d4f982p-28F});
  all.push_back({0x1.661104p+0F, -0x1.661104p+0F, 0x1.224d6p-5F, -0x1.224d6p-5F, -0x1.0622dep-29F});
  for (Series X : all) {
    const float XBAR = mean(X);
    float SS = 0;
    for (const Extended x : X) SS = to_single(SS + (x - XBAR) * (x - XBAR));
    const float SD = to_single(std::sqrt(Extended{SS} / (X.size() - 1)));
    Series expected;
    for (const Extended x : X) expected.push_back(to_single((x - XBAR) / SD));
    STDIZE(X);
    EXPECT_THAT(X, Pointwise(SameBits(), expected));
  }
}

TEST(FastPath, RunningSum) {
  for (const Series& X : random_series()) {
    float sum = 0;
    for (const Extended x : X) sum = to_single(sum + x * x * x);
    EXPECT_EQ(bits(running_sum(X, cube)), bits(sum));
  }
}

void expect_exact_feed_back(Series y, const Coefficients& c) {
  Series expected = y;
  for (std::size_t t = 0; t < y.size(); ++t) {
    for (std::size_t j = 1; j <= c.size() && j <= t; ++j) {
      expected[t] = to_single(expected[t] + Extended{c[j - 1]} * expected[t - j]);
    }
  }
  feed_back(y, c);
  EXPECT_THAT(y, Pointwise(SameBits(), expected));
}

TEST(FastPath, FeedBack) {
  for (const Series& y : random_series()) {
    expect_exact_feed_back(y, {0.9F});
    expect_exact_feed_back(y, {0.7F, -0.2F, 0.1F, 0.05F});
  }
  // The second value is 2^-70 below a midpoint, which Extended cannot tell from the midpoint.
  expect_exact_feed_back({1 - single_epsilon, 1 + single_epsilon, 0.3F, 1e-7F},
                         {0x1p-24F * (1 + single_epsilon)});
}

}  // namespace
}  // namespace kvo::test
