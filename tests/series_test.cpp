/*
 * Checks the standardizing and the transformations of a series down to the last 32-bit digit,
 * together with the arithmetic faults they raise. Both routines change their argument in place, so
 * small helpers take a copy and return the result. Several expected values depend on sums being
 * rounded to 32 bits at each step and would change with a more precise sum.
 */
#include "core/standardize.h"
#include "core/transformation.h"
#include "tests/support.h"

namespace kvo::test {
namespace {

Series standardized(Series X) {
  STDIZE(X);
  return X;
}

Series transformed(int ITRANS, Series X) {
  TRANSF(ITRANS, X);
  return X;
}

TEST(Standardize, RoundsAsTheRulesSay) {
  // The mean is 3 and the squared deviations add up to 10. Dividing by n - 1 = 4 gives a deviation
  // of about 1.5811, and -2 / 1.5811 = -1.2649.
  EXPECT_THAT(standardized({1, 2, 3, 4, 5}),
              ElementsAre(-1.2649111F, -0.63245553F, 0, 0.63245553F, 1.2649111F));
  EXPECT_THAT(standardized({0.1F, 0.3F}), ElementsAre(-0.70710677F, 0.70710683F));
  // The mean lies halfway between the two values and rounds to 1, so the deviations are 0 and one
  // epsilon, not two equal halves.
  EXPECT_THAT(standardized({1, 1 + single_epsilon}), ElementsAre(0, 1));
  // The running 32-bit sum misses the mean of these equal values.
  EXPECT_THAT(standardized(repeated(10, 0.1F)), Each(-0.9486833F));
}

// The order of the values decides between two faults. The square of 1e-30 underflows to zero, and
// so does the deviation: a leading 0 then gives 0 / 0, a leading 1e-30 a division by zero. For
// 2e19 the square, 4e38, is already too large.
TEST(Standardize, ReportsTheFirstFault) {
  for (const auto& row :
       std::vector<std::pair<Series, Fault>>{{{}, Fault::invalid_operation},
                                             {{5}, Fault::invalid_operation},
                                             {repeated(3, 0.1F), Fault::invalid_operation},
                                             {{0, 1e-30F, -1e-30F}, Fault::invalid_operation},
                                             {{1e-30F, 0, -1e-30F}, Fault::division_by_zero},
                                             {{3e38F, 3e38F, -3e38F}, Fault::overflow},
                                             {{2e19F, -2e19F}, Fault::overflow}}) {
    EXPECT_EQ(fault_of([&] { standardized(row.first); }), row.second) << PrintToString(row.first);
  }
}

// Code 1 takes logarithms, 3 first differences, and 5 removes a straight line. Codes 2 and 4 are 3
// and 5 applied to the logarithms. For the squares the line is 0, 5, 10, 15, which leaves 1, -1,
// -1, 1. Other codes change nothing.
TEST(Transform, AppliesEachCode) {
  const Series squares{1, 4, 9, 16};
  const Series logarithms = transformed(1, squares);
  EXPECT_THAT(logarithms, ElementsAre(0, 1.3862944F, 2.1972246F, 2.7725887F));
  EXPECT_THAT(transformed(3, squares), ElementsAre(3, 5, 7));
  EXPECT_THAT(transformed(5, squares), ElementsAre(1, -1, -1, 1));
  EXPECT_THAT(transformed(2, squares), ElementsAreArray(transformed(3, logarithms)));
  EXPECT_THAT(transformed(4, squares), ElementsAreArray(transformed(5, logarithms)));
  for (const int code : {0, 6, -1}) {
    EXPECT_THAT(transformed(code, squares), ElementsAreArray(squares));
  }
}

TEST(Transform, DetrendsWithRunningSumsOf32Bits) {
  Series line;
  for (int i = 1; i <= 1500; ++i) line.push_back(to_single(0.5 + i / 10.0));
  const Series X = transformed(5, line);
  // The input is a straight line, so what is left comes from rounding. This exact value pins down
  // how the sums are accumulated.
  EXPECT_EQ(X[0], -1.4153123e-4F);
  // X[0] is negative, so its negation serves as the bound, and no other value may lie further from
  // zero.
  EXPECT_THAT(X, Each(FloatNear(0, -X[0])));
}

TEST(Transform, ReportsFaults) {
  EXPECT_EQ(fault_of([] { transformed(2, {1, 0}); }), Fault::function_domain);
  EXPECT_EQ(fault_of([] { transformed(3, {3e38F, -3e38F}); }), Fault::overflow);
  EXPECT_EQ(fault_of([] { transformed(5, {3e38F, 0, -3e38F}); }), Fault::overflow);
  // A single point has no spread in time, so the slope of its line is 0 / 0.
  EXPECT_EQ(fault_of([] { transformed(5, {1}); }), Fault::invalid_operation);
}

}  // namespace
}  // namespace kvo::test
