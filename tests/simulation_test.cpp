/*
 * Checks the random generator and the ARMA simulation against fixed reference figures. The seed
 * carries the state: ARMSIM takes it by reference and leaves it advanced, so each call goes on
 * where the last one stopped. The main test makes 100 series in that way and puts the final one
 * through the statistic routines and the detrending, comparing floats exactly. The other tests pin
 * down seed handling, the number of deviates drawn and the error for a series that overflows.
 */
#include "core/arma_simulation.h"
#include "core/tr_statistic.h"
#include "core/transformation.h"
#include "kvo1/extended_tr.h"
#include "numlib/random.h"
#include "tests/support.h"

namespace kvo::test {
namespace {

// The figures of Park and Miller's paper.
TEST(Generator, IsTheMinimalStandard) {
  Generator generator;
  generator.SEEDSET(1);
  EXPECT_EQ(generator.uniform(), 7.8263683e-06F);
  // The count starts at 2 because one deviate is already drawn; the seed below belongs to exactly
  // 10000 draws.
  for (int i = 2; i <= 10000; ++i) generator.uniform();
  EXPECT_EQ(generator.SEEDGET(), 1043618065);
}

TEST(Generator, TurnsToTheClockOnlyWithoutAUsableSeed) {
  for (const int seed : {0, -5, 2147483647}) {
    Generator generator;
    generator.SEEDSET(seed);
    EXPECT_THAT(generator.SEEDGET(), AllOf(Ge(2), Le(235961)));
    generator.SEEDSET(2147483646);
    generator.SEEDSET(seed);
    // Zero asks for a clock seed even when a seed is set, while a negative or too large value
    // leaves the current seed in place.
    EXPECT_EQ(generator.SEEDGET() == 2147483646, seed != 0);
  }
  std::tm time{};
  // The seed is the digits of the time plus one, so 13:04:59 gives 130459 + 1, but midnight gives
  // 123457 and not 1.
  EXPECT_EQ(clock_seed(time), 123457);
  time.tm_hour = 13;
  time.tm_min = 4;
  time.tm_sec = 59;
  EXPECT_EQ(clock_seed(time), 130460);
}

// What 100 calls of ARMSIM lead to: the seed, the ends of the last series, and the ends of what
// each routine makes of that series. From a separate, literal calculation in 80-bit arithmetic.
struct Stream {
  std::int32_t ISEED;
  std::size_t N;
  std::size_t K;
  ArmaModel model;
  std::int32_t final_seed;
  std::array<float, 2> Y;
  std::array<float, 4> TR_and_SDTR;
  // Held apart from TR because the two routines round differently: the first case has
  // 0x1.6290bcp-5F there and 0x1.6290c4p-5F here.
  std::array<float, 2> TRSTAT;
  std::array<float, 2> detrended;
};

constexpr auto ends = [](const auto& x) { return std::array{x[0], x[x.size() - 1]}; };

TEST(Simulation, AgreesToTheBitWithAnIndependentCalculation) {
  const std::vector<Stream> streams{
      {1,
       100,
       5,
       {{}, {}},
       821680548,
       {0x1.a44872p-1F, -0x1.6adb1ap-2F},
       {0x1.6290bcp-5F, 0x1.6f0224p-4F, 0x1.7aa7fp-3F, 0x1.875f86p-3F},
       {0x1.6290c4p-5F, 0x1.6f022ap-4F},
       {0x1.a21292p-1F, -0x1.666f56p-2F}},
      {12345,
       1500,
       50,
       {{}, {}},
       671167485,
       {0x1.02b438p+0F, 0x1.8e77ccp-4F},
       {-0x1.50b004p-4F, -0x1.6de0acp-7F, 0x1.9de1ccp-5F, 0x1.a88516p-5F},
       {-0x1.50b014p-4F, -0x1.6de07p-7F},
       {0x1.1483e6p+0F, 0x1.c5f40ap-6F}},
      {777,
       1500,
       50,
       {{0.5F, -0.25F}, {}},
       601356216,
       {0x1.b7ebe4p-5F, -0x1.af122cp+0F},
       {-0x1.59ba62p-5F, 0x1.f725e6p-5F, 0x1.c998b8p-5F, 0x1.d49daap-5F},
       {-0x1.59ba56p-5F, 0x1.f725eap-5F},
       {0x1.22916p-4F, -0x1.b37be4p+0F}},
      {2147483646,
       300,
       10,
       {{}, {0.4F, -0.3F}},
       1338121992,
       {0x1.28730ap+0F, 0x1.1acdbcp-1F},
       {0x1.926d5ep-5F, -0x1.40c77cp-4F, 0x1.0cd64cp-3F, 0x1.129f28p-3F},
       {0x1.926d42p-5F, -0x1.40c786p-4F},
       {0x1.117752p+0F, 0x1.48c52cp-1F}},
      {42,
       1500,
       17,
       {{0.7F, -0.2F}, {0.35F}},
       730744391,
       {-0x1.3f7cd4p-1F, -0x1.040d2p+0F},
       {0x1.884a5ap-7F, 0x1.3b75e6p-5F, 0x1.a7b70cp-5F, 0x1.ab23d2p-5F},
       {0x1.884a14p-7F, 0x1.3b75fcp-5F},
       {-0x1.5e24e8p-1F, -0x1.e9722cp-1F}},
  };
  for (const Stream& expected : streams) {
    SCOPED_TRACE(expected.ISEED);
    std::int32_t ISEED = expected.ISEED;
    Series Y;
    for (int i = 0; i < 100; ++i) Y = ARMSIM(expected.N, expected.model, ISEED);
    EXPECT_EQ(ISEED, expected.final_seed);
    EXPECT_EQ(ends(Y), expected.Y);

    Series X = Y;
    const AnalyticTr tr = TRSDTR(expected.K, X);
    EXPECT_THAT(expected.TR_and_SDTR,
                ElementsAre(tr.TR[0], ends(tr.TR)[1], tr.SDTR[0], ends(tr.SDTR)[1]));
    // Each statistic routine gets a fresh copy, and TRANSF comes last because it overwrites Y
    // itself.
    X = Y;
    EXPECT_EQ(ends(TRSTAT(expected.K, X)), expected.TRSTAT);
    TRANSF(5, Y);
    EXPECT_EQ(ends(Y), expected.detrended);
  }
}

TEST(Simulation, DrawsNPlusQDeviatesAtFullCapacity) {
  std::int32_t ISEED = 1;
  ARMSIM(1500, {{}, Coefficients(12)}, ISEED);
  Generator generator;
  generator.SEEDSET(1);
  std::vector<float> deviates(1512);
  generator.draw_normal(deviates);
  // Equal seeds mean equally many draws: 1500 for the series and 12 more for the Q coefficients.
  EXPECT_EQ(ISEED, generator.SEEDGET());
}

TEST(Simulation, NamesAnExplosiveModel) {
  // The first overflows in the sum of squares, the second in the series itself.
  for (const float phi : {1.04F, -2.0F}) {
    // 1.04 to the power 1500 is about 3.5e25, which fits a float, but its square passes the limit
    // of 3.4e38. Powers of -2 pass that limit after 128 steps.
    std::int32_t ISEED = 1;
    EXPECT_THAT(
        [&] {
          ARMSIM(1500, {{phi}, {}}, ISEED);
        },
        ThrowsMessage<ArithmeticFault>(HasSubstr("explosive")));
  }
}

}  // namespace
}  // namespace kvo::test
