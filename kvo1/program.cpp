/*
 * Tests the transformed series with standard deviations that are themselves simulated. KVO1MAIN
 * fits a model, sums the squares of TR(k) over a first Monte Carlo run, and turns them into SDTR.
 * The observed TR(k) and those of the second run are then judged by that same SDTR to give the
 * p-values. Both runs draw on one ISEED, so changing their order or number of draws changes the
 * results. The report is opened only after both.
 */
#include "kvo1/program.h"

#include "core/arma_fit.h"
#include "core/arma_simulation.h"
#include "core/control_file.h"
#include "core/data_file.h"
#include "core/monte_carlo.h"
#include "core/report.h"
#include "core/transformation.h"
#include "kvo1/extended_tr.h"

namespace kvo {

using namespace numlib;

namespace {

struct StandardizedTr {
  PerLag SDTR;
  PerLag ZTR;
};

// SDTR(k) from the first run's sums of squares, and the observed TR(k) divided by it before it is
// rounded to 32 bits.
StandardizedTr standardize_tr(const PerLag& TR, const PerLag& SUMSQ, std::int32_t NITER) {
  const std::string too_few =
      "NITER is " + std::to_string(NITER) + ", too small: SDTR(k) needs at least 2";
  StandardizedTr result;
  for (std::size_t k = 1; k <= TR.size(); ++k) {
    // The squares are about zero, with no mean taken off. Three iterations with TR(k) of 1, -1 and
    // 2 give SUMSQ = 6, 6 / 2 = 3 and s = 1.73.
    const Extended s = square_root(divide(SUMSQ[k - 1], NITER - 1, too_few), too_few);
    // NITER = 1 has already failed above on the divisor 0. With NITER below 1 and sums still zero,
    // the quotient and root are zero, and the failure comes here.
    if (NITER < 2) check_division(TR[k - 1], s, too_few);
    result.SDTR.push_back(to_single(s));
    result.ZTR.push_back(tr_ratio(TR[k - 1], s, k));
  }
  return result;
}

void write_report(Channels& channels, const Settings& settings, const RunDate& date,
                  std::size_t NOBS, const JointStatistics& observed, const PValues& p_values) {
  Report report = RPTOPEN(settings.OUTFIL, channels);
  report.line(" TR Test Program: Tested Data Not Passed Through ARMA Filter");
  RPTHEAD(report, settings, date);
  report.line("-ARMA(p,q) Model Fitted to Series to Estimate Standard Deviation");
  report.line(" of TR Test Statistics. Order of ARMA(p,q) Model: " + model_orders(settings));
  RPTBODY(report, NOBS, settings, observed, p_values);
  report.line("-Note: Rejections with this program are consistent with both Type I");
  report.line(" and Type II Time Irreversibility as defined in Pelkin & Sturven (1996).");
  report.close();
}

}  // namespace

void KVO1MAIN(Channels& channels, Console& console) {
  const RunDate date = RUNDAT();
  const Settings settings = RDCTRL("kvo1.cnl", channels, console);
  const std::size_t K = settings.K();
  Series X = RDDATA(settings.DATFIL, settings.N(), channels);
  TRANSF(settings.ITRANS, X);

  // Only the model is kept, not the residuals, because X itself is tested.
  const ArmaModel model =
      ARMFIT(X, settings.p(), settings.q(), {.RELERR = 0, .MAXIT = 0}, console).model;
  std::int32_t ISEED = settings.ISEED;
  // ISEED is captured by reference, so the second run goes on where the first left the stream.
  const auto simulated_tr = [&] {
    Series Y = ARMSIM(X.size(), model, ISEED);
    return TRSTAT(K, Y);
  };

  PerLag SUMSQ(K);
  monte_carlo(settings.NITER, "First MC Run,  iteration #: ", console, [&] {
    const PerLag TR = simulated_tr();
    for (std::size_t i = 0; i < K; ++i) SUMSQ[i] = add_product(SUMSQ[i], TR[i], TR[i]);
  });

  // TRSTAT overwrites X with its standardized values, so the model has to be fitted before this.
  // Afterwards only the length of X is used.
  const StandardizedTr standardized = standardize_tr(TRSTAT(K, X), SUMSQ, settings.NITER);
  const JointStatistics observed = JOINT(standardized.ZTR);

  const PValues p_values =
      monte_carlo_p_values(observed, settings.NITER, "Second MC Run, iteration #: ", console,
                           [&] { return JOINT(simulated_tr(), standardized.SDTR); });

  // The length reported is that of the transformed series, one less than was read if it was
  // differenced.
  write_report(channels, settings, date, X.size(), observed, p_values);
}

}  // namespace kvo
