// Times whole runs of the programs against the same programs built with KVO_EXACT_ONLY.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "tests/workspace.h"

namespace {

using namespace kvo::test;

// The target goes out as a counter beside the measured ratio; no code here compares the two.
struct Case {
  std::string name;
  std::string program;
  Control control;
  double target;
};

struct Timed {
  double seconds;
  std::string output;  // the console, and the report from after its date
};

// Every call gets a new Workspace, so no run can pick up a report left by an earlier one. Both
// input files are written before the clock starts.
Timed timed_run(const std::filesystem::path& folder, const Case& c) {
  const Workspace workspace;
  workspace.write(c.control.DATFIL, fixture("treering.dat"));
  workspace.write(c.program + ".cnl", c.control.text());

  const auto start = std::chrono::steady_clock::now();
  const Outcome outcome = workspace.run(folder / c.program);
  // The clock is read before the status check and the reading of the report, so neither counts
  // towards the time.
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  if (outcome.status != 0) throw std::runtime_error(c.name + " failed: " + outcome.err);
  const std::string report = workspace.read(c.control.OUTFIL);
  // The cut drops the lines up to the date, which would differ between two runs on either side of
  // midnight. If the marker is absent, find gives npos and substr throws std::out_of_range.
  return {elapsed.count(), outcome.out + report.substr(report.find("-Data used"))};
}

// The two builds take turns, and the best time of each counts: interference only ever adds.
void compare(benchmark::State& state, const Case& c, const std::filesystem::path& exact_folder,
             const std::filesystem::path& fast_folder) {
  // Starting from infinity lets the first measured time replace it in std::min.
  double exact_seconds = HUGE_VAL;
  double fast_seconds = HUGE_VAL;
  while (state.KeepRunning()) {
    const Timed exact = timed_run(exact_folder, c);
    const Timed fast = timed_run(fast_folder, c);
    // A speed gain counts only if the results are identical, so the first difference ends the
    // whole benchmark.
    if (exact.output != fast.output) throw std::runtime_error(c.name + ": the results differ");
    exact_seconds = std::min(exact_seconds, exact.seconds);
    fast_seconds = std::min(fast_seconds, fast.seconds);
    // Only the fast build's time becomes the benchmark's own figure; the exact build shows up in
    // the counters alone.
    state.SetIterationTime(fast.seconds);
  }
  state.counters["exact_s"] = exact_seconds;
  state.counters["fast_s"] = fast_seconds;
  // Above 1 the fast build wins: best times of 10 s exact and 2 s fast give a ratio of 5.
  state.counters["ratio"] = exact_seconds / fast_seconds;
  state.counters["target"] = c.target;
}

void run_benchmarks(const std::filesystem::path& exact_folder,
                    const std::filesystem::path& fast_folder) {
  const std::vector<Case> cases{
      {"kvo2/noise/N1500/K50", "kvo2", {10000, 0, 0, 0, 1500, 50}, 5},
      {"kvo1/AR2/N1500/K50", "kvo1", {10000, 2, 0, 0, 1500, 50}, 3},
      {"kvo2/AR2/N1500/K10", "kvo2", {10000, 2, 0, 0, 1500, 10}, 2.5},
      {"kvo2/ARMA11/N300/K5", "kvo2", {10000, 1, 1, 0, 300, 5}, 2},
  };
  for (const Case& c : cases) {
    // Five passes with one run of each build per pass. UseManualTime is what makes the library
    // take the time set in compare instead of timing both runs together.
    benchmark::RegisterBenchmark(c.name.c_str(), compare, c, exact_folder, fast_folder)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  }
  benchmark::RunSpecifiedBenchmarks();

  // This run is neither timed nor compared. It must come before getrusage, which counts only
  // children that have ended and been waited for.
  timed_run(fast_folder, {"the largest settings", "kvo2", {100, 12, 12, 0, 1500, 50}, 0});
  rusage children{};
  // For children, ru_maxrss is the peak of the largest single one, not a sum over them.
  getrusage(RUSAGE_CHILDREN, &children);
  std::cout << "Peak memory of any run, the largest settings included: " << children.ru_maxrss
            << " KiB\n";
}

}  // namespace

int main(int argc, char** argv) try {
  // Initialize takes the library's own flags out of argv, so the count checked next covers just
  // the program name and the two folders.
  benchmark::Initialize(&argc, argv);
  if (argc != 3) throw std::runtime_error("usage: whole_runs EXACT_BUILD FAST_BUILD");
  run_benchmarks(std::filesystem::absolute(argv[1]), std::filesystem::absolute(argv[2]));
} catch (const std::exception& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
