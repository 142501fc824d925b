/*
 * Tests the residuals of a fitted model, or the series itself if no model is asked for. The
 * standard deviations come from the formula in TRSDTR, so a single Monte Carlo run is enough.
 * KVO2MAIN gets the observed statistics first; each replicate is then simulated from the same
 * model, fitted again if there is one, and passed through the same test_series. The replicates
 * share one ISEED, and the report is opened only when the p-values are known.
 */
#include "kvo2/program.h"

#include "core/arma_fit.h"
#include "core/arma_simulation.h"
#include "core/control_file.h"
#include "core/data_file.h"
#include "core/monte_carlo.h"
#include "core/report.h"
#include "core/tr_statistic.h"
#include "core/transformation.h"

namespace kvo {

using namespace numlib;

namespace {

// Loose on purpose: the moment equations of many a simulated series have no root.
constexpr MomentSettings moment_settings{.RELERR = 0.011F, .MAXIT = 1000};

// X is standardized in place by TRSDTR, so the caller's series is changed.
JointStatistics test_series(std::size_t K, std::span<float> X) {
  const AnalyticTr statistics = TRSDTR(K, X);
  return JOINT(statistics.TR, statistics.SDTR);
}

void write_report(Channels& channels, const Settings& settings, const RunDate& date,
                  const JointStatistics& observed, const PValues& p_values) {
  const bool fitted = settings.NPQ() > 0;
  Report report = RPTOPEN(settings.OUTFIL, channels);
  report.line(fitted ? " TR Test Program: Test Run on ARMA Residuals"
                     : " TR Test Program: Test Run on Raw Data which Appear to be White Noise");
  RPTHEAD(report, settings, date);
  if (fitted) report.line("-Order of ARMA(p,q) Model Fitted to Series: " + model_orders(settings));
  RPTBODY(report, settings.N(), settings, observed, p_values);
  report.line("-Note: Rejections with this program are consistent with Type I");
  report.line(" Time Irreversibility as defined in Pelkin & Sturven (1996).");
  report.close();
}

}  // namespace

void KVO2MAIN(Channels& channels, Console& console) {
  const RunDate date = RUNDAT();
  const Settings settings = RDCTRL("kvo2.cnl", channels, console);
  const std::size_t NOBS0 = settings.N();  // simulated and reported, even after differencing
  Series X = RDDATA(settings.DATFIL, NOBS0, channels);
  TRANSF(settings.ITRANS, X);

  // The observed series and the replicates are fitted with the same orders and tolerances, which
  // keeps their statistics comparable.
  const auto fit = [&](Series& series) {
    return ARMFIT(series, settings.p(), settings.q(), moment_settings, console);
  };
  ArmaModel model;  // white noise, unless one is fitted
  if (settings.NPQ() > 0) {
    const ArmaFit observed_fit = fit(X);
    model = observed_fit.model;
    // From here on X is the residuals, and its length is theirs. The model is kept for the
    // simulations.
    X = observed_fit.RESID;
  }
  const JointStatistics observed = test_series(settings.K(), X);

  std::int32_t ISEED = settings.ISEED;
  const auto replicate = [&] {
    Series Y = ARMSIM(NOBS0, model, ISEED);
    // A replicate must be as long as the tested series. With N = 100 and differencing, 100 values
    // are drawn and the first 99 tested.
    if (settings.NPQ() == 0) return test_series(settings.K(), std::span(Y).first(X.size()));
    Y = fit(Y).RESID;
    return test_series(settings.K(), Y);
  };
  const PValues p_values =
      monte_carlo_p_values(observed, settings.NITER, "MC Run, iteration #: ", console, replicate);

  write_report(channels, settings, date, observed, p_values);
}

}  // namespace kvo
