#include "core/console.h"

#include <istream>
#include <ostream>

#include "core/failure.h"

namespace kvo {

void Console::line(std::initializer_list<std::string_view> pieces) {
  show(pieces, Cursor::after_line);
}

std::optional<std::string> Console::ask(std::string_view prompt) {
  show({prompt}, Cursor::after_prompt);
  std::string answer;
  if (!std::getline(in_, answer)) return std::nullopt;
  if (answer.ends_with('\r')) answer.pop_back();
  return answer;
}

void Console::end_of_run() { show({"Stop - Program terminated.", line_end}, Cursor::line_start); }

void Console::report_failure(std::initializer_list<std::string_view> pieces) {
  // A prompt's line is still open if no answer came, or if it came from a pipe.
  if (cursor_ != Cursor::line_start) out_ << line_end << std::flush;
  cursor_ = Cursor::line_start;
  for (const std::string_view piece : pieces) err_ << piece;
  err_ << line_end << std::flush;
}

void Console::show(std::initializer_list<std::string_view> pieces, Cursor afterwards) {
  // Only a line owes a line end: the user's answer ends a prompt.
  if (cursor_ == Cursor::after_line) out_ << line_end;
  for (const std::string_view piece : pieces) out_ << piece;
  cursor_ = afterwards;
  if (!out_.flush()) throw InputOutputFailure("cannot write to standard output");
}

}  // namespace kvo
