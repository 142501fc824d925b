/*
 * Fills the placeholders in a message's text, breaks the result into lines of limited width, and
 * hands each line to a callback. An empty line comes first, then the text, then a traceback if
 * more than one routine is named. Lines are put together in Text objects on the stack, and the
 * callback gets a view into them, so a callback that keeps a line must copy it.
 */
#include "numlib/message.h"

#include <algorithm>
#include <cstdio>

namespace numlib {
namespace {

using ShowLine = std::function<void(std::string_view)>;

// Text built in place, with room for the longest message.
class Text {
 public:
  template <class... Values>
  Text& format(const char* pattern, Values... values) {
    const int length = std::snprintf(&buffer_[size_], buffer_.size() - size_, pattern, values...);
    // snprintf returns the length it wanted, not what fitted. With 250 characters held and 20 more
    // coming, size_ becomes 255, not 270, and the rest is cut off.
    size_ = std::min(size_ + static_cast<std::size_t>(length), buffer_.size() - 1);
    return *this;
  }
  Text& append(std::string_view text) {
    // The precision bounds the read, since a string_view need not end in a null.
    return format("%.*s", static_cast<int>(text.size()), text.data());
  }
  std::string_view view() const { return {buffer_.data(), size_}; }

 private:
  std::array<char, 256> buffer_{};
  std::size_t size_ = 0;
};

Text with_placeholders_filled(const Message& message) {
  Text text;
  std::string_view rest = message.text;
  for (std::size_t at = 0; (at = rest.find("%(")) != std::string_view::npos;) {
    // The third character tells an integer from the real, and the fourth picks the integer: %(I2)
    // prints integers[1].
    const std::string_view placeholder = rest.substr(at, std::string_view("%(I1)").size());
    text.append(rest.substr(0, at));
    if (placeholder[2] == 'I') {
      text.format("%zu", message.integers[static_cast<std::size_t>(placeholder[3] - '1')]);
    } else {
      text.format("%.6E", double{message.real});
    }
    rest.remove_prefix(at + placeholder.size());
  }
  return text.append(rest);
}

// Takes from the front of the text all that fits the limit, else up to and including the last
// blank within it (one in the first place does not count), else exactly the limit.
std::string_view take_piece(std::string_view& text, std::size_t limit) {
  std::string_view piece = text.substr(0, limit);
  const std::size_t blank = piece.rfind(' ');
  // With a limit of 6, "one two three" gives "one " and leaves "two three".
  if (text.size() > limit && blank != std::string_view::npos && blank > 0) {
    piece = piece.substr(0, blank + 1);
  }
  text.remove_prefix(piece.size());
  return piece;
}

const char* word(Severity severity) {
  if (severity == Severity::warning) return "WARNING";
  return severity == Severity::fatal ? "FATAL" : "TERMINAL";
}

void lay_out_text(const Message& message, const ShowLine& show_line) {
  const Text text = with_placeholders_filled(message);
  std::string_view rest = text.view();

  Text origin;
  origin.format(" %d from %s.  ", message.code, message.routines[0]);
  // The origin shares the 56 characters with the text: " 1 from NSLSE.  " takes 16 and leaves 40.
  // It must not be longer than 56, as the difference is unsigned.
  std::string_view piece = take_piece(rest, 56 - origin.view().size());
  if (!rest.empty() && piece.ends_with(' ')) piece.remove_suffix(1);
  Text first_line;
  first_line.format("*** %-8s ERROR", word(message.severity)).append(origin.view()).append(piece);
  show_line(first_line.view());

  while (!rest.empty()) {
    piece = take_piece(rest, 64);
    // When a break falls between two blanks, the second would otherwise indent this line.
    if (piece.starts_with(' ')) piece.remove_prefix(1);
    show_line(Text().append("***          ").append(piece).view());
  }
}

void lay_out_traceback(const Message& message, const ShowLine& show_line) {
  show_line("    Here is a traceback of subprogram calls in reverse order:");
  show_line("    Routine name                    Error type  Error code");
  show_line("    ------------                    ----------  ----------");
  const auto row = [&](const char* routine, int type, int code, bool inner) {
    Text text;
    text.format("    %-32s%6d      %6d", routine, type, code);
    show_line(text.append(inner ? "    (Called internally)" : "").view());
  };
  const auto& routines = message.routines;
  // Only the routine that raised the message shows its type and code. For N2LSE called by NSLSE,
  // N2LSE is marked as internal, while NSLSE, the outermost, is not.
  row(routines[0], static_cast<int>(message.severity), message.code, true);
  for (std::size_t i = 1; i < routines.size(); ++i) row(routines[i], 0, 0, i + 1 < routines.size());
  row("USER", 0, 0, false);
}

}  // namespace

void lay_out(const Message& message, const ShowLine& show_line) {
  show_line("");
  lay_out_text(message, show_line);
  if (message.routines.size() > 1) lay_out_traceback(message, show_line);
}

}  // namespace numlib
