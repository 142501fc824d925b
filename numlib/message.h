// The library's messages and their layout. Nothing here allocates, since a warning can come in any
// Monte Carlo iteration.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "numlib/bounded_vector.h"

namespace numlib {

// The values are the error types that a traceback shows. After a warning the results are usable.
enum class Severity { warning = 3, fatal = 4, terminal = 5 };

struct Message {
  Severity severity;
  int code;
  // The name to show and, if that is an inner routine, its callers out to NSPE or NSLSE.
  BoundedVector<const char*, 3> routines;
  std::string_view text;
  std::array<std::size_t, 3> integers{};  // for %(I1) to %(I3) in the text
  float real = 0;                         // for %(R1)
};

// Hands over the message line by line, with a traceback if an inner routine raised it.
void lay_out(const Message& message, const std::function<void(std::string_view)>& show_line);

}  // namespace numlib
