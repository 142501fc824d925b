/*
 * Writes the report as fixed text with numbers set in fields. RPTOPEN comes first and yields the
 * Report, RPTHEAD then writes the date, the source and the transformation, and RPTBODY adds the
 * settings and results. Text lines go through Report::line, which adds the leading blank and the
 * line end.
 */
#include "core/report.h"

#include <array>

#include "core/fields.h"

namespace kvo {
namespace {

// Indexed by ITRANS, so the order is fixed by the codes.
constexpr std::array<std::string_view, 6> transformation_lines{
    "-Raw data in file used",
    "-Logarithm of data in file used",
    "-Log 1st differences in file  used",
    "-Raw 1st differences in file used",
    "-Data in file log-linear detrended",
    "-Data in file linear detrended",
};

// Meant for values that are not negative: 7 gives "07" and 2024 gives "24".
std::string last_two_digits(std::int32_t value) {
  return std::to_string(value / 10 % 10) + std::to_string(value % 10);
}

void paragraph(Report& report, std::string_view text) {
  report.line(text);
  report.blank_line();
}

}  // namespace

void Report::line(std::string_view text) {
  file_.write(" ");
  file_.write(text);
  file_.write(line_end);
}

Report RPTOPEN(std::string_view OUTFIL, Channels& channels) {
  File& file = channels.OPNFIL(OUTFIL, Channel::report);
  // Emptied only after OPNFIL has accepted the file, so a refused one keeps its contents.
  file.truncate();
  return Report(file);
}

void RPTHEAD(Report& report, const Settings& settings, const RunDate& date) {
  report.blank_line();
  paragraph(report, "-Written by the developers of kvo1 and kvo2");
  // IYEAR counts from 1900: 124 makes 2024, shown as 24.
  paragraph(report, "-Date Program Run (month,date,year): " + last_two_digits(date.IMONTH) + '/' +
                        last_two_digits(date.IDAY) + '/' + last_two_digits(1900 + date.IYEAR));
  // The benchmark looks for "-Data used" to cut off the date above, so a change to this wording
  // must be made there too.
  paragraph(report, "-Data used from file: " + settings.DATFIL);
  paragraph(report, '-' + settings.TITLE);
  // A code outside the table is not an error here; its line is just left out.
  if (settings.ITRANS >= 0 && settings.ITRANS < std::ssize(transformation_lines)) {
    report.line(transformation_lines[static_cast<std::size_t>(settings.ITRANS)]);
  }
  report.blank_line();
}

std::string model_orders(const Settings& settings) {
  return "p = " + integer_field(settings.IP, 2) + ", q = " + integer_field(settings.IQ, 2);
}

// The length printed is NREP as the caller gives it, not settings.NOBS.
void RPTBODY(Report& report, std::size_t NREP, const Settings& settings,
             const JointStatistics& observed, const PValues& p_values) {
  report.blank_line();
  paragraph(report, "-Number of observations in series: " +
                        integer_field(static_cast<std::int32_t>(NREP), 6));
  paragraph(report, "-Number of iterations in MC simulations: " + integer_field(settings.NITER, 6));
  // ARMSIM advances the seed it is given, so this shows the initial one only if the caller passes
  // it a copy and leaves settings.ISEED alone.
  paragraph(report, "-Initial integer seed [in range (0,2147483646)]: " +
                        integer_field(settings.ISEED, 12));

  paragraph(report, "-Standardized TR Statistics");
  std::int32_t k = 0;
  for (const float z : observed.Z) {
    paragraph(report,
              "     k = " + integer_field(++k, 3) + ", TR(k)/SDTR(k) = " + fixed_field(z, 14));
  }
  report.blank_line();
  report.blank_line();

  paragraph(report, "-Joint Test Results");
  report.line("  Absolute Value of Maximum Standardized TR Statistic:  " +
              fixed_field(observed.TMAX, 14));
  report.line("  P-Value of Maximum Standardized TR Statistic:         " +
              fixed_field(p_values.PVMAX, 14));
  report.blank_line();
  report.blank_line();
  // NLAGS is printed as read, even where it is negative and K() gives 0.
  report.line("  Portmanteau statistic calculated across lags 1 to:           " +
              integer_field(settings.NLAGS, 3));
  // The field is one wider than its neighbours' because the label is one character shorter, which
  // keeps the right edges in line.
  report.line("  Value of portmanteau statistic:                      " +
              fixed_field(observed.PORT, 15));
  report.line("  P-Value of portmanteau statistic:                     " +
              fixed_field(p_values.PVPORT, 14));
  report.blank_line();
  report.blank_line();
}

}  // namespace kvo
