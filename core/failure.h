// What a run throws when it cannot go on, besides numlib::ArithmeticFault. See run_program.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kvo {

// A file or the console could not be opened, read or written, or held something unusable.
struct InputOutputFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The console already shows why the run ends without a report.
struct RunStopped : std::exception {};

// Outside text as a failure report shows it: in quotes, with every byte that is not printable
// ASCII written as \xNN, so that the report stays on one line and hides nothing.
std::string in_quotes(std::string_view text);

}  // namespace kvo
