// How a run ends: the one place that turns a failure into its report and its exit status.
#pragma once

#include <span>
#include <string_view>

#include "core/channels.h"
#include "core/console.h"

namespace kvo {

using MainRoutine = void (*)(Channels&, Console&);

// Runs the main routine and returns the exit status, which is 0 only if the report is complete.
// The command line begins with the program's path, as argv does.
int run_program(std::string_view name, MainRoutine main_routine,
                std::span<const char* const> command_line, Console console);

}  // namespace kvo
