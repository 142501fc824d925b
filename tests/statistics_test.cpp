/*
 * Checks the statistics on series short enough for hand calculation, then the counting, P-values
 * and progress display of the Monte Carlo run. Faults are part of the contract: where several
 * could occur, the tests fix which one is reported.
 */
#include "core/monte_carlo.h"
#include "core/tr_statistic.h"
#include "kvo1/extended_tr.h"
#include "tests/support.h"

namespace kvo::test {
namespace {

auto to_four_decimals(const std::vector<float>& values) {
  return Pointwise(FloatNear(5e-5F), values);
}

TEST(TrStatistic, OfAStraightLine) {
  Series X{1, 2, 3, 4, 5};
  const AnalyticTr result = TRSDTR(2, X);
  // By hand for lag 1: the deviations -2 to 2 have variance 10 / 4 = 2.5, the mean of x[t]^2
  // x[t-1] - x[t] x[t-1]^2 is 4 / 4 = 1, and 1 / 2.5^1.5 = 0.2530.
  EXPECT_THAT(result.TR, to_four_decimals({0.2530F, -0.1687F}));
  EXPECT_THAT(result.VARTR, to_four_decimals({0.1690F, 0.5031F}));
  EXPECT_THAT(result.SDTR, to_four_decimals({0.4111F, 0.7093F}));
  EXPECT_THAT(JOINT(result.TR, result.SDTR).Z, to_four_decimals({0.6154F, -0.2378F}));

  Series rising{-1, 0, 1};
  EXPECT_THAT(TRSTAT(2, rising), ElementsAre(0, -2));
}

TEST(TrStatistic, FailsAtTheFirstBadLag) {
  Series alternating{1, -1, 1, -1};
  Series line{1, 2, 3};
  EXPECT_EQ(fault_of([&] { TRSDTR(4, alternating); }), Fault::function_domain);
  // Three values leave no pairs at lag 3, so the fault arises long before lag 50.
  EXPECT_EQ(fault_of([&] { TRSDTR(50, line); }), Fault::invalid_operation);
  EXPECT_EQ(fault_of([&] { TRSTAT(50, line); }), Fault::invalid_operation);
}

TEST(Joint, SumsSquaresAndTakesTheLargestMagnitude) {
  // The ratios are 0.5, -2 and 1.5, whose squares sum to 0.25 + 4 + 2.25 = 6.5.
  const JointStatistics joint = JOINT(PerLag{1, -4, 3}, PerLag{2, 2, 2});
  EXPECT_EQ(joint.PORT, 6.5);
  EXPECT_EQ(joint.TMAX, 2);

  EXPECT_EQ(fault_of([] { JOINT(PerLag{0, 1}, PerLag{0, 0}); }), Fault::invalid_operation);
  EXPECT_EQ(fault_of([] { JOINT(PerLag{1e30F}, PerLag{1e-30F}); }), Fault::overflow);
  EXPECT_EQ(fault_of([] { JOINT(PerLag{1e30F}, PerLag{1}); }), Fault::overflow);
  // Every ratio is formed before the first square.
  EXPECT_EQ(fault_of([] { JOINT(PerLag{1e30F, 1}, PerLag{1, 0}); }), Fault::division_by_zero);
}

TEST(MonteCarlo, ATieAddsToThePValue) {
  Counts counts;
  // Only a strictly larger first figure is counted. As PVALUE is one minus the counted share, an
  // uncounted tie raises it.
  TALLY({{}, 2, 1}, {{}, 2, 0.5}, counts);
  TALLY({{}, 2, 1}, {{}, 1, 1}, counts);
  EXPECT_THAT(counts, FieldsAre(1, 1));
}

TEST(MonteCarlo, PValuesAreExactAtEverySize) {
  EXPECT_EQ(PVALUE(0, 7), 1);
  EXPECT_EQ(PVALUE(1, 3), 0.6666667F);
  // From 2^24 + 1 = 16777217 on, a float cannot hold every integer, yet the result must still be
  // exactly 0.
  for (const int NITER : {16777217, 16777219, 2147483647}) EXPECT_EQ(PVALUE(NITER, NITER), 0);
}

TEST(MonteCarlo, ShowsEveryHundredthIteration) {
  InProcess run;
  // The display field is five wide: 99900 still fits, and 100000 becomes asterisks.
  monte_carlo(100099, "#: ", run.console, [] {});
  EXPECT_THAT(run.out.str(),
              AllOf(StartsWith("#:   100\r\n#:   200\r\n"), EndsWith("\r\n#: 99900\r\n#: *****")));
}

}  // namespace
}  // namespace kvo::test
