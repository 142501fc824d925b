// Replaces the global operator new, and so is an executable of its own.
#include <cstdlib>
#include <fstream>

#include "core/run.h"
#include "kvo1/program.h"
#include "kvo2/program.h"
#include "tests/support.h"

namespace {

std::size_t& allocations() {
  static std::size_t count = 0;
  return count;
}

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations();
  void* const memory = std::malloc(size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace kvo::test {
namespace {

// With this model, kvo2 meets warnings as well as progress lines.
std::size_t allocations_in_a_run(const std::string& name, MainRoutine main_routine, int NITER) {
  const Workspace workspace;
  workspace.write("series.dat", fixture("nile.dat"));
  workspace.write(name + ".cnl", Control{.NITER = NITER, .IP = 1, .IQ = 1}.text());
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(workspace.path("."));
  std::fstream console("/dev/null");

  const std::size_t before = allocations();
  const int status = run_program(name, main_routine, {}, {console, console, console});
  const std::size_t during = allocations() - before;

  std::filesystem::current_path(home);
  EXPECT_EQ(status, 0);
  EXPECT_GT(during, 0);  // or the count is not working
  return during;
}

TEST(MonteCarloLoops, AllocateNothing) {
  EXPECT_EQ(allocations_in_a_run("kvo1", KVO1MAIN, 2), allocations_in_a_run("kvo1", KVO1MAIN, 500));
  EXPECT_EQ(allocations_in_a_run("kvo2", KVO2MAIN, 2), allocations_in_a_run("kvo2", KVO2MAIN, 500));
}

}  // namespace
}  // namespace kvo::test
