/*
 * Checks how numbers, control files, data files and file names are read, and which of them are
 * refused. Single numbers go through a text reader on a temporary file, while the larger tests
 * call the reading routines with the channels of an in-process run. Those channels know which
 * files are open, so a file cannot serve twice under different names. Bad input is expected to
 * surface as an InputOutputFailure.
 */
#include <unistd.h>

#include "core/control_file.h"
#include "core/data_file.h"
#include "core/failure.h"
#include "core/report.h"
#include "core/text_reader.h"
#include "tests/support.h"

namespace kvo::test {
namespace {

using namespace std::string_literals;

// The member pointer picks the integer or the real reader, so both are tested through a real file.
// The workspace and the file live until the value has been returned.
template <class Value>
Value read_one(const std::string& text, Value (TextReader::*read)(std::string_view)) {
  const Workspace workspace;
  workspace.write("file", text);
  File file(workspace.path("file"), File::Use::reading);
  TextReader reader(file);
  return (reader.*read)("the value");
}

TEST(FreeForm, ReadsIntegers) {
  for (const auto& [text, value] : {std::pair{"1000 iterations", 1000},
                                    {"\n \r\n\t+7,8\n", 7},
                                    {"-2147483647/", -2147483647},
                                    {"0000000000002147483647\r\n", 2147483647}}) {
    EXPECT_EQ(read_one(text, &TextReader::integer), value) << text;
  }
  // The range is symmetric: -2147483648 fits in 32 bits but is refused just as 2147483648 is.
  for (const char* text : {"", " \n", "12.5", "ten", "1e3", "-", "+-1", "2147483648", "-2147483648",
                           "99999999999999999999", ",5", "/", "3*5", "16#1F", "'5'", "0x10"}) {
    EXPECT_THROW(read_one(text, &TextReader::integer), InputOutputFailure) << text;
  }
}

TEST(FreeForm, ReadsReals) {
  for (const auto& [text, value] : {std::pair{"12", 12.0F},
                                    {"-3.5 x", -3.5F},
                                    {"1.25E+01", 12.5F},
                                    {"1.25d1", 12.5F},
                                    {"+.5", 0.5F},
                                    {"5.", 5.0F},
                                    {"1e-45", 0x1p-149F},
                                    {"1e-99999", 0.0F},
                                    {"3.4028234e38", 0x1.fffffep127F},
                                    // Above a 32-bit midpoint, but the 64-bit step lands on it.
                                    {"1.00000005960464477539062500001", 1.0F}}) {
    EXPECT_EQ(read_one(text, &TextReader::real), value) << text;
  }
  // The string suffix keeps embedded null characters. Without it "1\0002", a 1, a null and a 2,
  // would end after the 1 and be read as a valid number.
  for (const std::string& text : {"abc"s, "."s, "1e"s, "1.5-3"s, "1.2.3"s, "nan"s, "inf"s, "0x1p3"s,
                                  "(1)"s, "3.5e38"s, "-1e99999"s, "1\r2"s, "1\0002"s}) {
    EXPECT_THROW(read_one(text, &TextReader::real), InputOutputFailure) << text;
  }
}

TEST(ControlFile, SkipsBlankLinesOnlyBeforeIntegersAndFixesTheTextWidths) {
  InProcess run;
  // Blank lines before 1000 and between 12 and 3 are passed over, but the one after -4 is taken as
  // the data file name and padded to 12 blanks. The title is cut from 60 to 50 characters, and the
  // last name to 12, counting its two leading blanks.
  run.workspace.write("control", "\n1000 iterations\r\n12\n \n3,q\n-9\n1500\n50\n-4\n\n" +
                                     std::string(60, 't') + "\r\n  a-very-long-name");
  const Settings s = RDCTRL(run.workspace.path("control"), run.channels, run.console);
  EXPECT_THAT((std::array{s.NITER, s.IP, s.IQ, s.ITRANS, s.NOBS, s.NLAGS, s.ISEED}),
              ElementsAre(1000, 12, 3, -9, 1500, 50, -4));
  EXPECT_EQ(s.DATFIL, std::string(12, ' '));
  EXPECT_EQ(s.TITLE, std::string(50, 't'));
  EXPECT_EQ(s.OUTFIL, "  a-very-lon");
}

TEST(DataFile, TakesTheFirstValueOfEachLineAndNoMoreThanAsked) {
  InProcess run;
  // The fourth line would fail as a number, so it shows that reading stops after three values.
  run.workspace.write("data", "1821 269\n\n\t2.5,9\r\n-3\nnot read");
  EXPECT_THAT(RDDATA("  " + run.workspace.path("data") + "  ", 3, run.channels),
              ElementsAre(1821, 2.5, -3));
}

TEST(Files, OneThatIsOpenIsRefusedUnderAnyName) {
  InProcess run;
  const std::string data = run.workspace.path("data");
  // Opening creates the file, which must exist before a hard link to it can be made.
  run.channels.OPNFIL(data, Channel::data);
  std::filesystem::create_symlink(data, run.workspace.path("symbolic"));
  std::filesystem::create_hard_link(data, run.workspace.path("hard"));
  for (const std::string& name : {"data"s, "./data"s, "symbolic"s, "hard"s, "data\0x"s}) {
    EXPECT_THROW(RPTOPEN(run.workspace.path(name), run.channels), InputOutputFailure) << name;
  }
}

TEST(Files, AWriteProtectedOneIsReadButNotReplaced) {
  using std::filesystem::perms;
  InProcess run;
  // The folder is opened to everyone because the test may go on as another user, who has to be
  // able to reach the files.
  std::filesystem::permissions(run.workspace.path("."), perms::all);
  for (const char* name : {"data", "report"}) {
    run.workspace.write(name, "7\n");
    std::filesystem::permissions(run.workspace.path(name),
                                 perms::owner_read | perms::others_read | perms::group_read);
  }
  const uid_t user = geteuid();
  // Permission bits do not stop root, so the effective user is switched to an unprivileged one. If
  // that is impossible the test proves nothing and is skipped.
  if (user == 0 && seteuid(65534) != 0) GTEST_SKIP() << "root may write anything";
  EXPECT_THAT(RDDATA(run.workspace.path("data"), 1, run.channels), ElementsAre(7));
  EXPECT_THAT([&] { RPTOPEN(run.workspace.path("report"), run.channels); },
              ThrowsMessage<InputOutputFailure>(HasSubstr("Permission denied")));
  // The user is restored before anything else, or later tests in this process would run without
  // their rights.
  ASSERT_EQ(seteuid(user), 0);
  EXPECT_EQ(run.workspace.read("report"), "7\n");
}

}  // namespace
}  // namespace kvo::test
