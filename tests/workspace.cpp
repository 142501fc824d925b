/*
 * Runs a program in a temporary folder of its own and collects its exit status and output. The
 * constructor creates the folder, write() and run() fill it, and the destructor removes it with
 * all its contents.
 */
#include "tests/workspace.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kvo::test {

std::string contents(const std::filesystem::path& path) {
  const std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string fixture(const std::string& name) { return contents(KVO_TEST_DATA "/" + name); }

std::string Control::text() const {
  std::ostringstream lines;
  // The order of these lines is the file format, with the title between the two file names.
  for (const int value : {NITER, IP, IQ, ITRANS, NOBS, NLAGS, ISEED}) lines << value << '\n';
  lines << DATFIL << "\nA title\n" << OUTFIL << '\n';
  return lines.str();
}

Workspace::Workspace() {
  std::string name = std::filesystem::temp_directory_path() / "kvo-XXXXXX";
  // mkdtemp replaces the X's in place, so name holds the real folder afterwards.
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create " + name);
  folder_ = name;
}

Workspace::~Workspace() {
  // With an error code, remove_all reports failure without throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void Workspace::write(const std::string& name, const std::string& text) const {
  std::ofstream(path(name), std::ios::binary) << text;
}

Outcome Workspace::run(const std::string& executable, const std::string& shell_words,
                       const std::string& input) const {
  write("stdin", input);
  // The shell words come last so that a redirection among them overrides the ones to stdout and
  // stderr.
  const std::string command = "cd '" + folder_.string() + "' && cat stdin | '" + executable +
                              "' >stdout 2>stderr " + shell_words;
  // Braces evaluate from left to right, so the program has finished before its output is read. The
  // status is that of the pipeline's last command, the program.
  return {WEXITSTATUS(std::system(command.c_str())), read("stdout"), read("stderr")};
}

}  // namespace kvo::test
