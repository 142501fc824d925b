/*
 * Checks how ARMA models are fitted, from moment estimates of the starting coefficients to the
 * least squares that refines them. Real series are transformed and standardized before they enter
 * a fit, while the solver stages are also fed hand-made autocovariances. A stage reports trouble
 * as an optional message, which the helpers lay out as text, so that an empty string stands for
 * success. Expected values come from independent fits, from a model whose coefficients are known,
 * or from a residual recursion repeated here.
 */
#include "core/arma_fit.h"
#include "core/standardize.h"
#include "core/transformation.h"
#include "tests/support.h"

namespace kvo::test {
namespace {

// A bound of about one percent with many iterations. The defaults are far stricter: the message
// tests below print them as RELERR = 1.192093E-05 and MAXIT = 200.
constexpr MomentSettings loose{.RELERR = 0.011F, .MAXIT = 1000};

Series prepared(const std::string& name, int ITRANS = 0) {
  Series X = series(name);
  // The transformation has to come first. Code 1 takes logarithms, and a standardized series has
  // values below zero that have none.
  TRANSF(ITRANS, X);
  STDIZE(X);
  return X;
}

// An absent message gives an empty string, so comparing with "" asserts that nothing was reported.
// Each line gets its own newline here, and a message that opens with a blank line therefore starts
// with "\n" in the expected texts.
std::string laid_out(const std::optional<numlib::Message>& message) {
  std::string lines;
  if (message) lay_out(*message, [&](std::string_view line) { (lines += line) += '\n'; });
  return lines;
}

// From R's arima(method = "CSS", include.mean = FALSE), with the MA signs turned to ours.
TEST(Fit, AgreesWithR) {
  struct Case {
    const char* name;
    int ITRANS;
    ArmaModel model;
    double sum_of_squares;
  };
  for (const Case& c : {Case{"lynx.dat", 1, {{1.3844F, -0.7479F}, {}}, 18.54605},
                        {"lynx.dat", 1, {{1.4825F, -0.8253F}, {0.2300F}}, 18.11655},
                        {"nile.dat", 0, {{}, {-0.3811F}}, 81.32251},
                        {"nile.dat", 0, {{}, {-0.3814F, -0.2286F}}, 76.89076},
                        {"nile.dat", 0, {{0.8725F}, {0.5712F}}, 67.90448},
                        {"treering.dat", 0, {{0.7354F}, {0.5761F}}, 1419.695}}) {
    // The two settings may hand different starting values to the least squares, yet both have to
    // end within the same distance of the reference coefficients.
    for (const MomentSettings settings : {loose, MomentSettings{}}) {
      // The sums differ from case to case, so the printed number is enough to tell which row
      // failed.
      SCOPED_TRACE(c.sum_of_squares);
      InProcess run;
      Series X = prepared(c.name, c.ITRANS);
      const ArmaFit fit = ARMFIT(X, c.model.PAR.size(), c.model.PMA.size(), settings, run.console);
      EXPECT_THAT(fit.model.PAR, Pointwise(FloatNear(0.003F), c.model.PAR));
      EXPECT_THAT(fit.model.PMA, Pointwise(FloatNear(0.003F), c.model.PMA));
      double sum = 0;
      for (const double a : fit.RESID) sum += a * a;
      // Dividing first makes the tolerance relative: 1e-4 allows about 0.14 on the sum 1419.695
      // but only about 0.002 on 18.11655.
      EXPECT_NEAR(sum / c.sum_of_squares, 1, 1e-4);
      EXPECT_EQ(run.out.str(), "");
    }
  }
}

TEST(Fit, ConvergesSilentlyAtHighOrdersAndReturnsTheResidualsOfItsCoefficients) {
  const Series W = prepared("treering.dat");
  // Pure AR and pure MA at order 12, then two mixed models. With p = 0 the recursion below starts
  // at the first observation.
  for (const auto& [p, q] : {std::pair{12U, 0U}, {0U, 12U}, {3U, 1U}, {4U, 1U}}) {
    // The moment estimates serve as the starting point, and the message checked next is that of
    // the least squares alone.
    const auto [fit, message] = NSLSE(W, NSPE(W, p, q, loose).model);
    EXPECT_EQ(laid_out(message), "") << p << ',' << q;
    // The first p entries stay zero and stand for the shocks that cannot be computed, because the
    // series has no values before its start.
    Series a(W.size());
    // Starting at p keeps W[t - i] inside the series: with p = 3 the first t is 3, and i = 3 reads
    // W[0].
    for (std::size_t t = p; t < W.size(); ++t) {
      a[t] = W[t];
      for (std::size_t i = 1; i <= p; ++i) {
        // Each term is subtracted in extended precision and rounded to 32 bits at once. Summing
        // the terms first, or changing their order, could alter the last bits, and the comparison
        // below allows no difference.
        a[t] = to_single(a[t] - Extended{fit.model.PAR[i - 1]} * W[t - i]);
      }
      // The MA part has no such head start, so j <= t cuts it short. With p = 0 and q = 12, t = 0
      // uses no earlier shock and t = 1 uses just a[0].
      for (std::size_t j = 1; j <= q && j <= t; ++j) {
        a[t] = to_single(a[t] + Extended{fit.model.PMA[j - 1]} * a[t - j]);
      }
    }
    // The fit returns residuals from observation p onwards, so the leading zeros are left out of
    // this exact comparison.
    EXPECT_THAT(fit.RESID, ElementsAreArray(a.begin() + p, a.end()));
  }
}

// Residuals carry the previous one multiplied by the MA coefficient. Over 1500 values 1.1 grows to
// about 1e62, past the 32-bit limit of 3.4e38, while 1.02 reaches about 1e13 and stays within it.
TEST(Fit, RestartsFromZeroOnlyIfTheMaStartValuesOverflow) {
  const Series W = prepared("treering.dat");
  // The reference keeps the AR start of 0.5 and sets the MA start to zero. A restarted fit has to
  // match its MA coefficient bit for bit, and a fit that did not restart has to differ in at least
  // one bit.
  const ArmaModel from_zero = NSLSE(W, {{0.5F}, {0}}).fit.model;
  EXPECT_THAT(NSLSE(W, {{0.5F}, {1.1F}}).fit.model.PMA, ElementsAreArray(from_zero.PMA));
  EXPECT_THAT(NSLSE(W, {{0.5F}, {1.02F}}).fit.model.PMA, Not(ElementsAreArray(from_zero.PMA)));
  // An AR start of 1e20 gives residuals of that order, whose squares pass 3.4e38 whatever the MA
  // start is, so the fault has to reach the caller.
  EXPECT_EQ(fault_of([&] { NSLSE(W, {{1e20F}, {0.5F}}); }), Fault::overflow);
}

TEST(MomentEstimates, RecoverAModelFromItsAutocovariances) {
  // Those of w(t) = 0.5 w(t-1) - 0.25 w(t-2) + 0.125 w(t-3) + a(t) - 0.4 a(t-1) + 0.3 a(t-2).
  const ArmaModel truth{{0.5F, -0.25F, 0.125F}, {0.4F, -0.3F}};
  // These are the weights of past shocks, shifted by three places so that the recursion can read
  // psi[t - 3] without a bounds check. Entry 3 is the current shock. The values -0.4 and 0.3 are
  // the MA terms, opposite in sign to truth.PMA.
  std::array<double, 100> psi{0, 0, 0, 1, -0.4, 0.3};
  // Lags 0 to 5 are needed: with p = 3 and q = 2 the Yule-Walker equations reach up to lag p + q =
  // 5.
  PerLag ACV(6);
  for (std::size_t t = 3; t < psi.size(); ++t) {
    // The AR part is added to the MA weight already stored. For example, psi[4] = -0.4 + 0.5 * 1 =
    // 0.1, and psi[5] = 0.3 + 0.5 * 0.1 - 0.25 * 1 = 0.1.
    for (std::size_t i = 1; i <= 3; ++i) psi[t] += truth.PAR[i - 1] * psi[t - i];
    // For shocks of variance one, the autocovariance at lag k is the sum of the products of
    // weights k places apart.
    for (std::size_t k = 0; k < 6 && k <= t; ++k) ACV[k] += to_single(psi[t] * psi[t - k]);
  }
  ArmaModel model{Coefficients(3), Coefficients(2)};
  // The AR stage has to run first, because the MA stage works on what remains of the
  // autocovariances once model.PAR is taken out. Both fill the same model, so a failure here ends
  // the test.
  ASSERT_FALSE(A2MME(ACV, model));
  ASSERT_FALSE(M2MME(ACV, {}, model));
  EXPECT_THAT(model.PAR, Pointwise(FloatNear(1e-4F), truth.PAR));
  EXPECT_THAT(model.PMA, Pointwise(FloatNear(1e-4F), truth.PMA));
}

// The MA(1) coefficient for a lag-1 autocorrelation, if the solver succeeds.
std::optional<float> ma1(float correlation, MomentSettings settings) {
  ArmaModel model{{}, Coefficients(1)};
  // A returned message converts to true, so any report at all counts as failure.
  if (M2MME(PerLag{1, correlation}, settings, model)) return std::nullopt;
  return model.PMA[0];
}

// An MA(1) correlation is -c / (1 + c * c) for coefficient c, so c = -0.5 gives 0.5 / 1.25 = 0.4.
// Its size peaks at 0.5 when c is -1 or 1, which leaves no real root for the correlations from
// 0.52 upwards.
TEST(MomentEstimates, SucceedWithoutARootOnlyUnderTheLooseBound) {
  EXPECT_THAT(ma1(0.4F, loose), Optional(FloatNear(-0.5F, 5e-4F)));
  EXPECT_THAT(ma1(0.4F, {}), Optional(FloatNear(-0.5F, 5e-6F)));
  EXPECT_THAT(ma1(0.49F, loose), Optional(FloatNear(-0.817F, 5e-4F)));
  EXPECT_THAT(ma1(0.49F, {}), Optional(FloatNear(-0.81735F, 5e-5F)));
  int strict_successes = 0;
  for (int thousandths = 520; thousandths <= 980; ++thousandths) {
    // Dividing an integer count avoids the drift that repeated addition of 0.001 would bring.
    const float correlation = to_single(thousandths / 1000.0);
    // With no root to find, the loose bound accepts a point near -1, where the reachable
    // correlation is largest.
    EXPECT_THAT(ma1(correlation, loose), Optional(FloatNear(-1, 0.05F))) << correlation;
    if (ma1(correlation, {})) ++strict_successes;
  }
  // The strict bound may still accept a few by chance of rounding: at most 5 of the 461
  // correlations tried.
  EXPECT_LE(strict_successes, 5);
}

// The orders reach the solver as the lengths of the two coefficient vectors. The estimates
// themselves are dropped, since just the message matters here.
std::string ar_stage(const PerLag& ACV, std::size_t p, std::size_t q) {
  ArmaModel model{Coefficients(p), Coefficients(q)};
  return laid_out(A2MME(ACV, model));
}

// With no AR terms the autocovariances are used as they stand, and their count fixes the MA order:
// {1, 0.7F} asks for one coefficient.
std::string ma_stage(const PerLag& ACV, MomentSettings settings = {}) {
  ArmaModel model{{}, Coefficients(ACV.size() - 1)};
  return laid_out(M2MME(ACV, settings, model));
}

TEST(Messages, OfTheMomentEstimates) {
  // Two AR terms and one MA term need more than 2 + 1 + 1 = 4 observations, and there are 3.
  EXPECT_THAT(
      laid_out(NSPE(Series{1, 2, 3}, 2, 1, {}).error),
      StartsWith("\n"
                 "*** TERMINAL ERROR 2 from N2PE.  NOBS = 3, NPAR = 2, and NPMA = 1. \n"
                 "***          NPAR+NPMA must be greater than or equal to one and NOBS must be \n"
                 "***          greater than NPAR+NPMA+1.\n"
                 "    Here is a traceback"));
  // This constant is what standardizing ten values of 0.1 yields, so a constant series can arrive
  // here with values other than zero.
  EXPECT_THAT(
      laid_out(NSPE(repeated(10, -0.9486833F), 1, 0, {}).error),
      StartsWith("\n"
                 "*** TERMINAL ERROR 4 from N2PE.  The minimum element of W is W(1) =\n"
                 "***          -9.486833E-01.  This equals the maximum element of W.  The \n"
                 "***          series is constant.\n"
                 "    Here is a traceback"));
  // Correlations one rounding step from 1 make the equations nearly singular, which gives a fatal
  // error without a traceback. Exact ones, as in the next cases, give a terminal error.
  EXPECT_EQ(ar_stage({1, 1 - single_epsilon / 2, 1 - single_epsilon, 1}, 3, 0),
            "\n"
            "*** FATAL    ERROR 1 from NSPE.  The problem is ill-conditioned. \n"
            "***          Transformation of the data or increased precision in the \n"
            "***          calculations may be appropriate.\n");
  // For p = q = 1 the single equation is ACV[1] * PAR = ACV[2], here 0 * PAR = 1. In the other two
  // cases the matrix consists of ones.
  for (const std::string& singular :
       {ar_stage({1, 0, 1}, 1, 1), ar_stage({1, 1, 1}, 2, 0), ar_stage({1, 1, 1, 1}, 3, 0)}) {
    EXPECT_EQ(singular,
              "\n"
              "*** TERMINAL ERROR 5 from A2MME.  The Yule-Walker equations form a\n"
              "***          singular system of equations.\n"
              "    Here is a traceback of subprogram calls in reverse order:\n"
              "    Routine name                    Error type  Error code\n"
              "    ------------                    ----------  ----------\n"
              "    A2MME                                5           5    (Called internally)\n"
              "    N2PE                                 0           0    (Called internally)\n"
              "    NSPE                                 0           0\n"
              "    USER                                 0           0\n");
  }
  EXPECT_THAT(
      ma_stage({-0.011F, 0}),
      StartsWith("\n"
                 "*** TERMINAL ERROR 7 from M2MME.  The variance of the derived moving\n"
                 "***          average process is = -1.100000E-02.  It must be greater than \n"
                 "***          zero.  Check the elements of ACV.\n"
                 "    Here is a traceback"));
  // The match stops after three digits of the estimate, leaving the later ones free.
  EXPECT_THAT(ma_stage({1, -70.8F, -86.3F}, loose),
              StartsWith("\n"
                         "*** TERMINAL ERROR 8 from M2MME.  The estimate of random shock variance\n"
                         "***          is equal to -3.47"));
  // A correlation of 0.7 is beyond the 0.5 that an MA(1) model can reach, so the solver uses up
  // its iterations.
  EXPECT_EQ(ma_stage({1, 0.7F}),
            "\n"
            "*** FATAL    ERROR 1 from NSPE.  The nonlinear equation solver did not\n"
            "***          converge to RELERR = 1.192093E-05 within MAXIT = 200 iterations.\n");
  EXPECT_THAT(ma_stage({1, 50}, {.RELERR = 0.011F, .MAXIT = 1}),
              HasSubstr("RELERR = 1.100000E-02 within MAXIT = 1 iterations."));
}

TEST(Messages, OfTheLeastSquares) {
  // Two AR terms use up two of the three observations, leaving one residual for two parameters.
  EXPECT_THAT(
      laid_out(NSLSE(Series{1, 2, 4}, {{0, 0}, {}}).message),
      StartsWith("\n"
                 "*** TERMINAL ERROR 14 from N2LSE.  NOBS-IARDEG = 1.  NOBS-IARDEG must be\n"
                 "***          greater than or equal to NP = IMEAN + NPAR + NPMA = 2.\n"
                 "    Here is a traceback"));
  EXPECT_EQ(laid_out(NSLSE(prepared("lynx.dat", 1), {{}, {-0.9977F}}).message),
            "\n"
            "*** WARNING  ERROR 1 from NSLSE.  Least squares estimation of the\n"
            "***          parameters has failed to converge.  Increase MAXBC and/or TOLBC \n"
            "***          and/or TOLSS.  The estimates of the parameters at the last \n"
            "***          iteration may be used as new starting values.\n");
  // In an alternating series the two lags are the same column, up to its sign.
  EXPECT_EQ(laid_out(NSLSE(Series{1, -1, 1, -1, 1, -1}, {{0, 0}, {}}).message),
            "\n"
            "*** WARNING  ERROR 2 from NSLSE.  The leading 2 by 2 submatrix of the\n"
            "***          input matrix is not nonnegative definite within the tolerance \n"
            "***          defined by TOL = 1.192093E-05.\n");
}

}  // namespace
}  // namespace kvo::test
