/*
 * Reads the control file in one pass and judges the values in a second. A table drives both passes
 * for the integers: its order is the order of the values in the file, and its index also finds the
 * line noted for each value. A value out of range can thus be reported at its own line after the
 * whole file has been read.
 */
#include "core/control_file.h"

#include <array>
#include <limits>

#include "core/failure.h"
#include "core/text_reader.h"
#include "numlib/series.h"

namespace kvo {
namespace {

constexpr std::size_t name_width = 12;
constexpr std::size_t title_width = 50;

struct IntegerSetting {
  using Limits = std::numeric_limits<std::int32_t>;

  std::int32_t Settings::*value;
  std::string_view name;
  std::int32_t lowest = Limits::min();
  std::int32_t highest = Limits::max();

  // With the lower limit left at its default only the upper one is named. For NITER the text is "
  // in the range 0 to 2147483647".
  std::string range() const {
    const std::string start =
        lowest == Limits::min() ? " up" : " in the range " + std::to_string(lowest);
    return start + " to " + std::to_string(highest);
  }
};

// The order must match the control file. NLAGS has no lower limit because a value below 1 is
// accepted and means no lags.
constexpr std::array<IntegerSetting, 7> integer_settings{{
    {.value = &Settings::NITER, .name = "NITER (iterations)", .lowest = 0},
    {&Settings::IP, "IP (AR order p)", 0, numlib::max_order},
    {&Settings::IQ, "IQ (MA order q)", 0, numlib::max_order},
    {&Settings::ITRANS, "ITRANS (transformation code)"},
    {&Settings::NOBS, "NOBS (observations)", 1, numlib::max_observations},
    {.value = &Settings::NLAGS, .name = "NLAGS (largest lag)", .highest = numlib::max_lags},
    {&Settings::ISEED, "ISEED (seed)"},
}};

}  // namespace

Settings RDCTRL(std::string_view CTLFIL, Channels& channels, Console& console) {
  TextReader reader(channels.OPNFIL(CTLFIL, Channel::control));
  Settings settings;
  std::array<std::size_t, integer_settings.size()> lines{};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    settings.*integer_settings[i].value = reader.integer(integer_settings[i].name);
    lines[i] = reader.line();
  }
  settings.DATFIL = reader.text(name_width, "DATFIL (data file name)");
  settings.TITLE = reader.text(title_width, "TITLE");
  settings.OUTFIL = reader.text(name_width, "OUTFIL (report file name)");

  // This comes before the table check, which would otherwise refuse a negative order as out of
  // range. If both are negative, p is the one named.
  if (settings.IP < 0 || settings.IQ < 0) {
    console.line({settings.IP < 0 ? "Error: p of ARMA(p,q) is negative!!"
                                  : "Error: q of ARMA(p,q) is negative!!"});
    throw RunStopped();
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const IntegerSetting& setting = integer_settings[i];
    const std::int32_t value = settings.*setting.value;
    if (value < setting.lowest || value > setting.highest) {
      reader.refuse(lines[i], std::string(setting.name) + setting.range(), std::to_string(value));
    }
  }
  return settings;
}

}  // namespace kvo
