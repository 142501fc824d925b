/*
 * Runs a main routine and turns the way it ends into an exit status. RunStopped is caught inside,
 * so such a run still shows the end-of-run text but returns a failing status. Other exceptions
 * derived from std::exception skip that text and are reported under the program's name; an
 * arithmetic fault gets a status of its own kind.
 */
#include "core/run.h"

#include <csignal>
#include <cstdlib>

#include "core/failure.h"
#include "numlib/arithmetic.h"

namespace kvo {
namespace {

struct FaultEnding {
  std::string_view kind;
  int status;
};

FaultEnding ending(numlib::Fault fault) {
  switch (fault) {
    case numlib::Fault::invalid_operation:
      return {"invalid operation (0/0)", 129};
    case numlib::Fault::division_by_zero:
      return {"division by zero", 131};
    case numlib::Fault::overflow:
      return {"overflow", 132};
    case numlib::Fault::function_domain:
      break;
  }
  return {"mathematical function failed", EXIT_FAILURE};
}

// The endings that show the end-of-run text.
int run_to_orderly_end(MainRoutine main_routine, Channels& channels, Console& console) {
  int status = EXIT_SUCCESS;
  try {
    main_routine(channels, console);
  } catch (const RunStopped&) {
    status = EXIT_FAILURE;
  }
  console.end_of_run();
  return status;
}

}  // namespace

int run_program(std::string_view name, MainRoutine main_routine,
                std::span<const char* const> command_line, Console console) {
  // A closed pipe or a limit on file sizes is to be a failed write like any other.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    // Drops the program's path. An empty command line has none, and a subspan from 1 would be out
    // of range.
    Channels channels(console, command_line.subspan(command_line.empty() ? 0 : 1));
    return run_to_orderly_end(main_routine, channels, console);
  } catch (const numlib::ArithmeticFault& fault) {
    // This handler must precede the one for std::exception, a base of ArithmeticFault, or the
    // particular status would be lost.
    const auto [kind, status] = ending(fault.kind());
    console.report_failure({name, ": ", kind, ": ", fault.what()});
    return status;
  } catch (const std::exception& failure) {
    console.report_failure({name, ": ", failure.what()});
    return EXIT_FAILURE;
  }
}

}  // namespace kvo
