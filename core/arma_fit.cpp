/*
 * Standardizes the series in place, then feeds moment estimates into least squares as the start,
 * heeding the message of one stage before going on to the next.
 */
#include "core/arma_fit.h"

#include "core/failure.h"
#include "core/standardize.h"

namespace kvo {

using namespace numlib;

namespace {

void heed(const std::optional<Message>& message, Console& console) {
  if (!message) return;
  lay_out(*message, [&console](std::string_view text) { console.line({text}); });
  // A warning is shown and the fit goes on; any other severity ends it once its text is out.
  if (message->severity != Severity::warning) throw RunStopped();
}

}  // namespace

ArmaFit ARMFIT(std::span<float> X, std::size_t IP, std::size_t IQ, MomentSettings moment_settings,
               Console& console) {
  STDIZE(X);
  const auto [start, error] = NSPE(X, IP, IQ, moment_settings);
  heed(error, console);
  const auto [fit, message] = NSLSE(X, start);
  heed(message, console);
  return fit;
}

}  // namespace kvo
