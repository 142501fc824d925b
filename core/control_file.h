#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/channels.h"
#include "core/console.h"

namespace kvo {

// The control file's ten settings, as read and in its order.
struct Settings {
  std::int32_t NITER = 0;   // Monte Carlo iterations
  std::int32_t IP = 0;      // AR order
  std::int32_t IQ = 0;      // MA order
  std::int32_t ITRANS = 0;  // transformation code
  std::int32_t NOBS = 0;    // observations to read
  std::int32_t NLAGS = 0;   // largest lag
  std::int32_t ISEED = 0;   // seed of the random stream
  std::string DATFIL;       // 12 characters
  std::string TITLE;        // 50 characters
  std::string OUTFIL;       // 12 characters

  // The settings that are lengths. NLAGS below 1 means no lags.
  std::size_t p() const { return static_cast<std::size_t>(IP); }
  std::size_t q() const { return static_cast<std::size_t>(IQ); }
  std::size_t NPQ() const { return p() + q(); }
  std::size_t N() const { return static_cast<std::size_t>(NOBS); }
  std::size_t K() const { return static_cast<std::size_t>(std::max(NLAGS, 0)); }
};

// Reads all ten settings, then judges them: a negative order stops the run with a console message,
// and a negative NITER or a setting beyond its capacity is an InputOutputFailure.
Settings RDCTRL(std::string_view CTLFIL, Channels& channels, Console& console);

}  // namespace kvo
