#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace kvo::test {

std::string contents(const std::filesystem::path& path);

// A file of tests/data.
std::string fixture(const std::string& name);

// A control file, as text.
struct Control {
  int NITER = 100;
  int IP = 2;
  int IQ = 0;
  int ITRANS = 0;
  int NOBS = 100;
  int NLAGS = 5;
  int ISEED = 12345;
  std::string DATFIL = "series.dat";
  std::string OUTFIL = "report.out";

  std::string text() const;
};

struct Outcome {
  int status;
  std::string out;
  std::string err;

  friend std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
    return stream << "status " << outcome.status << '\n' << outcome.out << outcome.err;
  }
};

// A temporary folder in which to run a program.
class Workspace {
 public:
  Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;
  ~Workspace();

  std::string path(const std::string& name) const { return folder_ / name; }
  void write(const std::string& name, const std::string& text) const;
  std::string read(const std::string& name) const { return contents(path(name)); }

  // The shell words may hold arguments and redirections. The input arrives through a pipe.
  Outcome run(const std::string& executable, const std::string& shell_words = "",
              const std::string& input = "") const;

 private:
  std::filesystem::path folder_;
};

}  // namespace kvo::test
