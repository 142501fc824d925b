// The real executables, as a user runs them.
#include "tests/support.h"

namespace kvo::test {
namespace {

// Ends the console output both after a finished run and after a stop with a console message.
// Failures told in one line on standard error go without it.
const std::string stop_text = "Stop - Program terminated.\r\n";

// Gives each test its own folder in which the Nile series is already present as series.dat, so a
// control file with default settings is enough for a run.
class Program : public Test {
 protected:
  Program() { workspace.write("series.dat", fixture("nile.dat")); }

  // The control file has to be named after the program, which looks for it in its working folder.
  // The shell words are put on the command line unquoted, so they can hold arguments as well as
  // redirections.
  Outcome run(const std::string& program, const std::string& control,
              const std::string& shell_words = "", const std::string& input = "") const {
    workspace.write(program + ".cnl", control);
    return workspace.run(KVO_PROGRAMS "/" + program, shell_words, input);
  }

  // Runs beside an earlier report, and holds the run to the promise that it changes no file.
  Outcome run_to_failure(const std::string& program, const std::string& control,
                         const std::string& shell_words = "") const {
    // The data are read back at this point and not taken from the fixture, because tests may have
    // replaced series.dat before the call.
    const std::string data = workspace.read("series.dat");
    workspace.write("report.out", "the earlier report");
    Outcome outcome = run(program, control, shell_words);
    EXPECT_EQ(workspace.read("report.out"), "the earlier report");
    EXPECT_EQ(workspace.read("series.dat"), data);
    EXPECT_EQ(workspace.read(program + ".cnl"), control);
    return outcome;
  }

  Workspace workspace;
};

// Only the newline is removed, so the carriage return stays at the end of each line and takes part
// in the comparisons.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// How far the number that ends a line may move with the details of the fit.
double tolerance(const std::string& line) {
  const auto has = [&](const char* text) { return line.find(text) != std::string::npos; };
  if (has("P-Value")) return 0.015;
  if (has("Value of portmanteau")) return 0.02;
  // Zero means that the line has to match exactly.
  return has("TR(k)/SDTR(k)") || has("Absolute Value") ? 0.003 : 0;
}

void expect_same_line(const std::string& actual, const std::string& expected, bool fitted) {
  // The last 15 characters are a number 14 wide and the carriage return. Text before it has to
  // agree exactly, and the number within the tolerance.
  if (fitted && tolerance(expected) > 0) {
    const std::size_t field = expected.size() - 15;
    // A difference in length leaves the function here, before substr could start beyond the end of
    // a shorter line.
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_EQ(actual.substr(0, field), expected.substr(0, field));
    EXPECT_NEAR(std::stod(actual.substr(field)), std::stod(expected.substr(field)),
                tolerance(expected));
  } else if (expected.starts_with(" -(credit line)")) {
    EXPECT_THAT(actual, MatchesRegex(" -.+\r"));
  } else if (expected.starts_with(" -Date")) {
    EXPECT_THAT(
        actual,
        MatchesRegex(" -Date Program Run .month,date,year.: [01][0-9]/[0-3][0-9]/[0-9]{2}\r"));
  } else {
    EXPECT_EQ(actual, expected);
  }
}

TEST_F(Program, AgreesWithIndependentReports) {
  for (const char* name : {"lynx.dat", "nile.dat", "treering.dat"}) {
    workspace.write(name, fixture(name));
  }
  for (const std::string name : {"noise-nile", "noise-treering", "residual-lynx", "residual-nile",
                                 "unfiltered-lynx", "unfiltered-nile"}) {
    SCOPED_TRACE(name);
    // The unfiltered reports belong to kvo1, the noise and residual ones to kvo2. The control
    // fixtures direct the report to a file named after the program.
    const std::string program = name.starts_with("unfiltered") ? "kvo1" : "kvo2";
    workspace.write(program + ".out", std::string(10000, 'x'));  // a longer report, to be replaced
    EXPECT_THAT(run(program, fixture(name + ".cnl")), FieldsAre(0, EndsWith(stop_text), ""));

    const auto actual = lines_of(workspace.read(program + ".out"));
    const auto expected = lines_of(fixture(name + ".out"));
    // The loop indexes both lists with one counter, so a difference in length has to end the test.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      // Noise reports involve no fit, so each of their numbers has to agree to the last digit.
      expect_same_line(actual[i], expected[i], !name.starts_with("noise"));
    }
  }
}

TEST_F(Program, ShowsItsProgress) {
  // A line appears at every hundredth iteration: 250 iterations give two. The other program makes
  // two runs, so 150 iterations give one line for each.
  EXPECT_EQ(run("kvo2", Control{.NITER = 250}.text()).out,
            "MC Run, iteration #:   100\r\nMC Run, iteration #:   200\r\n" + stop_text);
  EXPECT_EQ(
      run("kvo1", Control{.NITER = 150}.text()).out,
      "First MC Run,  iteration #:   100\r\nSecond MC Run, iteration #:   100\r\n" + stop_text);
}

TEST_F(Program, ReportsWithoutLagsAndShowsTheSeedAsRead) {
  for (const char* program : {"kvo1", "kvo2"}) {
    // A negative NLAGS is accepted and leaves the table of lags empty. The joint test then covers
    // nothing, with a statistic of .000 and a P-Value of 1.000.
    EXPECT_EQ(run(program, Control{.NITER = 1, .NLAGS = -2, .ISEED = -7}.text()).status, 0);
    EXPECT_THAT(workspace.read("report.out"),
                AllOf(HasSubstr("]:           -7\r\n"),
                      HasSubstr("Statistics\r\n  \r\n  \r\n  \r\n -Joint"),
                      ContainsRegex("1 to: +-2\r\n[^0]+ \\.000\r\n[^0]+ 1\\.000\r\n")));
  }
}

TEST_F(Program, GetsThroughRefitsWithMaTerms) {
  // The values are NITER, IP, IQ, ITRANS and NOBS in that order. Just the exit status is checked,
  // since the point is that none of the 1000 refits stops the run.
  for (const auto& [name, control] : {std::pair{"lynx.dat", Control{1000, 0, 1, 1, 114}},
                                      {"lynx.dat", {1000, 1, 1, 1, 114}},
                                      {"lynx.dat", {1000, 2, 1, 1, 114}},
                                      {"nile.dat", {1000, 1, 1, 0, 100}},
                                      {"nile.dat", {1000, 0, 2, 0, 100}},
                                      {"treering.dat", {1000, 2, 2, 0, 1500}}}) {
    workspace.write("series.dat", fixture(name));
    EXPECT_EQ(run("kvo2", control.text()).status, 0) << control.text();
  }
}

TEST_F(Program, TakesBlankNamesFromTheCommandLineAndThenFromThePrompt) {
  const std::string control = Control{.NITER = 5, .DATFIL = "", .OUTFIL = "  "}.text();
  const std::string prompt = "File name missing or blank - please enter file name\r\nUNIT ";

  // Both names come from the command line: the first fills in the data file, stripped of its
  // blanks, and the second the report. Such a name is not cut to the 12 characters of a control
  // file name, while the report still shows the blank one.
  EXPECT_THAT(run("kvo2", control, "' series.dat ' a-long-report-name"),
              FieldsAre(0, stop_text, ""));
  EXPECT_THAT(workspace.read("a-long-report-name"), HasSubstr("from file:             \r\n"));

  // A blank argument counts as absent, so the data file is asked for as unit 8. The first answer
  // is blank too and brings the same prompt again. The third input line then answers for the
  // report, unit 9.
  EXPECT_THAT(run("kvo2", control, "' '", " \nseries.dat\r\n asked "),
              FieldsAre(0, prompt + "8? " + prompt + "8? " + prompt + "9? " + stop_text, ""));
  EXPECT_THAT(workspace.read("asked"), HasSubstr("Joint Test Results"));

  // The argument settles the data file, and the question for the report meets the end of the
  // input.
  EXPECT_THAT(run_to_failure("kvo1", control, "series.dat"),
              FieldsAre(1, prompt + "9? \r\n", HasSubstr("standard input ended")));
}

TEST_F(Program, StopsWithStatus1AfterAConsoleMessage) {
  const auto stopped = [](const std::string& message) {
    return FieldsAre(1, message + stop_text, "");
  };
  // All three values are wrong, but the sign of p is looked at first. In the next case a negative
  // q is likewise reported ahead of a p above 12.
  EXPECT_THAT(run_to_failure("kvo2", Control{.IP = -1, .IQ = -1, .NOBS = 0}.text()),
              stopped("Error: p of ARMA(p,q) is negative!!\r\n"));
  EXPECT_THAT(run_to_failure("kvo1", Control{.IP = 13, .IQ = -1}.text()),
              stopped("Error: q of ARMA(p,q) is negative!!\r\n"));
  EXPECT_THAT(
      run_to_failure("kvo1", Control{.IP = 0}.text()),
      stopped("\r\n*** TERMINAL ERROR 1 from NSPE.  NPAR = 0 and NPMA = 0.  Each of them\r\n"
              "***          must be greater than or equal to 0 and their sum must be \r\n"
              "***          greater than or equal to one.\r\n"));
  // The observed fit succeeds, and a refit does not.
  workspace.write("series.dat", fixture("lynx.dat"));
  // Only the end of the output is compared, which leaves open what the program prints before the
  // refit that fails.
  EXPECT_THAT(
      run_to_failure("kvo2", Control{1000, 0, 2, 1, 114}.text()),
      FieldsAre(1, EndsWith("MAXIT = 1000 \r\n***          iterations.\r\n" + stop_text), ""));
}

TEST_F(Program, SaysInOneLineWhyItFailed) {
  struct Case {
    std::string program;
    Control control;
    int status;
    std::string words;
    // Cases that need a special series replace this default, and the others run on the Nile data.
    std::string data = fixture("nile.dat");
  };
  // With p and q both zero kvo2 fits no model, so five short lines of data are enough to reach the
  // later checks.
  const Control five{.IP = 0, .NOBS = 5, .NLAGS = 1};
  // Status 1 covers refused input, file errors and results that cannot be used. Arithmetic faults
  // have their own: 129 for an invalid operation such as 0 / 0, 131 for division by zero and 132
  // for overflow, as when 3e38 + 3e38 passes 3.4e38.
  const std::vector<Case> cases{
      {"kvo1", {.NITER = -1}, 1, "line 1: expected NITER (iterations) in the range 0 to"},
      {"kvo2", {.IP = 13}, 1, "line 2: expected IP (AR order p) in the range 0 to 12, found 13"},
      {"kvo1", {.IQ = 13}, 1, "IQ (MA order q) in the range 0 to 12, found 13"},
      {"kvo2", {.NOBS = 0}, 1, "NOBS (observations) in the range 1 to 1500, found 0"},
      {"kvo2", {.NOBS = 1501}, 1, "found 1501"},
      {"kvo2", {.NLAGS = 51}, 1, "NLAGS (largest lag) up to 50, found 51"},
      {"kvo1", {.NOBS = 101}, 1, "observation 101 of 101, found the end of the file"},
      {"kvo2", five, 1,
       R"(read "series.dat", line 3: expected a number for observation 2 of 5, found "x\x1B")",
       "1\n\nx\x1B y\n"},
      {"kvo2", {.DATFIL = "."}, 1, "cannot read \".\""},
      {"kvo2", {.DATFIL = "/dev/zero"}, 1, "\\x00\"..."},
      {"kvo2", {.DATFIL = "/dev/stdin"}, 1, "found the end of the file"},
      {"kvo2", {.DATFIL = "kvo2.cnl"}, 1, "already open as the control file"},
      {"kvo2", {.OUTFIL = "./series.dat"}, 1, "already open as the data file"},
      {"kvo1", {.OUTFIL = "kvo1.cnl"}, 1, "already open as the control file"},
      {"kvo1", {.OUTFIL = "no/folder"}, 1, "cannot open \"no/folder\""},
      {"kvo2", {.OUTFIL = "/dev/full"}, 1, "cannot write \"/dev/full\": No space"},
      {"kvo1", {.NLAGS = 50, .OUTFIL = "/dev/full"}, 1, "cannot write \"/dev/full\": No space"},
      {"kvo1", {.ITRANS = 1, .NOBS = 3}, 1, "observation 2 is -4, not positive", "1\n-4\n0\n"},
      {"kvo2", five, 1, "variance of TR(1) is negative", "1\n2\n1\n2\n1\n"},
      {"kvo2", {1000, 0, 0, 0, 4, 1}, 1, "(in MC Run, iteration #: ", "1\n5\n9\n5\n"},
      {"kvo2", five, 129, "the series is constant", "7\n7\n7\n7\n7\n"},
      {"kvo2", five, 132, "overflow: the sum of the series", "3e38\n3e38\n1\n2\n3\n"},
      {"kvo2", {.ITRANS = 3, .NOBS = 1}, 129, "NOBS is too small"},
      {"kvo1", {.NOBS = 20, .NLAGS = 20}, 129, "NLAGS is not below the length"},
      {"kvo2", {.NITER = 0}, 129, "NITER is 0"},
      {"kvo1", {.NITER = 0}, 131, "NITER is 0"},
      {"kvo1", {.NITER = 1}, 131, "division by zero: NITER is 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    // The series has to be in place before the call below, which records it and later checks that
    // it is unchanged.
    workspace.write("series.dat", c.data);
    // Standard output is empty or ends with a complete line and lacks the stop text. The pattern
    // for standard error admits a single newline, so a second line would fail the match.
    EXPECT_THAT(run_to_failure(c.program, c.control.text()),
                FieldsAre(c.status, AllOf(AnyOf("", EndsWith("\r\n")), Not(HasSubstr("Stop"))),
                          AllOf(MatchesRegex(c.program + ": [^\n]+\r\n"), HasSubstr(c.words))));
  }
  // The file ends after its seven integers. The absent name is reported although p is -1, which
  // shows that the control file is read to its end before the values are judged.
  EXPECT_THAT(run_to_failure("kvo1", "1\n-1\n0\n0\n9\n1\n1\n"),
              FieldsAre(1, "", HasSubstr("\"kvo1.cnl\", line 8: expected a line for DATFIL")));
}

TEST_F(Program, CreatesAMissingInputFileEmptyAndSaysSo) {
  const auto created = FieldsAre(1, "", HasSubstr("did not exist, and an empty one was created"));
  EXPECT_THAT(workspace.run(KVO_PROGRAMS "/kvo1"), created);
  EXPECT_EQ(workspace.read("kvo1.cnl"), "");
  // The created file bears the name as cut to 12 characters, "a-very-long-". The report must not
  // exist afterwards, since the run fails on the data before opening it.
  EXPECT_THAT(run("kvo2", Control{.DATFIL = "a-very-long-name.dat"}.text()), created);
  EXPECT_EQ(workspace.read("a-very-long-"), "");
  EXPECT_FALSE(std::filesystem::exists(workspace.path("report.out")));
}

TEST_F(Program, DoesNotCallASpoiltReportASuccess) {
  // The shell opens the report as standard output before the program starts, so writing both would
  // mix them in one file.
  EXPECT_THAT(run("kvo2", Control{}.text(), ">report.out"),
              FieldsAre(1, "", HasSubstr("already open as standard output")));
  // The shell limits the size of files to one block and then replaces itself with the program,
  // which inherits the limit and fails midway through its report. The control file is the one
  // written by the run above.
  EXPECT_THAT(workspace.run("sh", "-c 'ulimit -f 1; exec \"$0\"' '" KVO_PROGRAMS "/kvo2'"),
              FieldsAre(1, Not(HasSubstr("Stop")), HasSubstr("cannot write \"report.out\"")));
}

TEST_F(Program, FailsWithoutHarmIfTheConsoleIsFullOrClosed) {
  // The first redirection makes each write fail, and the second starts the program without a
  // standard output. A file opened later could then receive that free descriptor, so console text
  // might end up in it.
  for (const char* redirection : {">/dev/full", ">&-"}) {
    EXPECT_THAT(run_to_failure("kvo2", Control{}.text(), redirection),
                FieldsAre(1, "", HasSubstr("cannot write to standard output")));
  }
}

}  // namespace
}  // namespace kvo::test
