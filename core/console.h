#pragma once

#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

constexpr std::string_view line_end = "\r\n";

// The three standard streams. A line is shown at once, but its line end waits for the next output.
// Output that cannot be written is an InputOutputFailure.
class Console {
 public:
  Console(std::istream& in, std::ostream& out, std::ostream& err) : in_(in), out_(out), err_(err) {}

  void line(std::initializer_list<std::string_view> pieces);

  // Shows the prompt and reads one line; nothing if the input has ended.
  std::optional<std::string> ask(std::string_view prompt);

  void end_of_run();

  // One line on standard error, begun on a fresh line. Never throws.
  void report_failure(std::initializer_list<std::string_view> pieces);

 private:
  enum class Cursor { line_start, after_line, after_prompt };

  void show(std::initializer_list<std::string_view> pieces, Cursor afterwards);

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  Cursor cursor_ = Cursor::line_start;
};

}  // namespace kvo
