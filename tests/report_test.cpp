/*
 * Checks the number fields of the report and the lines at its head. Fields are compared as text of
 * a fixed width, while the head is written to a temporary file and read back, with the
 * transformation code and the date as the varying inputs.
 */
#include "core/report.h"

#include "core/fields.h"
#include "tests/support.h"

namespace kvo::test {
namespace {

TEST(Fields, Integer) {
  EXPECT_EQ(integer_field(0, 3), "  0");
  EXPECT_EQ(integer_field(-12, 3), "-12");
  // A number that does not fit fills its field with stars: "-123" needs four places and has three.
  EXPECT_EQ(integer_field(-123, 3), "***");
}

// Values keep seven significant digits, so 12345.678 becomes 12345.680, and halves round away from
// zero, as .0625 to .063. The zero before the point is dropped, and so is the sign of a value that
// rounds to zero. Stars appear once more than 14 places are needed, as for -1000000000.000.
TEST(Fields, FixedPoint) {
  for (const auto& [value, text] : {std::pair{1.2345F, "         1.235"},
                                    {0.0625F, "          .063"},
                                    {-0.25F, "         -.250"},
                                    {-0.0004F, "          .000"},
                                    {-0.0F, "          .000"},
                                    {1e-45F, "          .000"},
                                    {-0.0005F, "         -.001"},
                                    {0.0096F, "          .010"},
                                    {0.9996F, "         1.000"},
                                    {12345.678F, "     12345.680"},
                                    {9999999488.0F, "9999999000.000"},
                                    {-1e9F, "**************"},
                                    {1e10F, "**************"},
                                    {3e38F, "**************"}}) {
    EXPECT_EQ(fixed_field(value, 14), text);
  }
}

std::string head(int ITRANS, RunDate date) {
  InProcess run;
  Report report = RPTOPEN(run.workspace.path("report"), run.channels);
  Settings settings;
  settings.ITRANS = ITRANS;
  settings.TITLE = "Title";
  RPTHEAD(report, settings, date);
  // Closing completes the file before it is read back.
  report.close();
  return run.workspace.read("report");
}

TEST(ReportHead, ShowsTwoDigitsOfTheYearInEveryCentury) {
  // The date holds the years since 1900, then month and day. The last two digits are shown, so 105
  // gives 05 and 200 gives 00.
  EXPECT_THAT(head(0, {105, 7, 4}), HasSubstr("(month,date,year): 07/04/05\r\n"));
  EXPECT_THAT(head(0, {99, 12, 31}), HasSubstr("(month,date,year): 12/31/99\r\n"));
  EXPECT_THAT(head(0, {200, 10, 10}), HasSubstr("(month,date,year): 10/10/00\r\n"));
}

TEST(ReportHead, NamesOnlyKnownTransformations) {
  EXPECT_THAT(head(2, {}), EndsWith(" -Log 1st differences in file  used\r\n  \r\n"));
  EXPECT_THAT(head(5, {}), EndsWith(" -Data in file linear detrended\r\n  \r\n"));
  // An unknown code leaves a blank line where the transformation would be named.
  for (const int code : {-1, 6}) EXPECT_THAT(head(code, {}), EndsWith(" -Title\r\n  \r\n  \r\n"));
}

}  // namespace
}  // namespace kvo::test
