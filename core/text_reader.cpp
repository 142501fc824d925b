/*
 * Reads numbers and fixed-width text character by character, and refuses bad input with a failure
 * that names the file, the line, what was expected and what was found. Both number readers get
 * their characters from word(), which skips blank lines and, once it has a plausible word, the
 * rest of that line. Each successful read therefore ends at a line's end, and text() relies on
 * this to take the next line whole. The line count goes up before a line is read, so a refusal
 * names the line at fault.
 */
#include "core/text_reader.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/failure.h"
#include "numlib/arithmetic.h"

namespace kvo {
namespace {

constexpr std::size_t longest_quote = 40;

// EOF is ruled out first, because the cast to char would turn it into an ordinary character.
bool is_one_of(int c, std::string_view set) {
  return c != EOF && set.find(static_cast<char>(c)) != std::string_view::npos;
}

// The end of the file counts as a line end, so a last line without a newline is still read.
bool ends_line(int c) { return c == '\n' || c == EOF; }

// Leaves out the letters of the infinities, NaNs and hexadecimal numbers that strtod would take.
bool can_be_in_number(int c) { return is_one_of(c, "0123456789+-.EeDd"); }

}  // namespace

std::int32_t TextReader::integer(std::string_view sought) {
  constexpr long long largest = std::numeric_limits<std::int32_t>::max();
  const std::string expected = "an integer for " + std::string(sought);
  const std::string number = word(expected);

  char* end = nullptr;
  const long long value = std::strtoll(number.c_str(), &end, 10);
  // word() checks single characters, not their arrangement. For 1.5 or 1E3 strtoll stops at the
  // point or the E, and for a lone sign at the start, so end is not at the terminator.
  if (*end != '\0') refuse_word(expected, number);
  // The range is symmetric: -2147483647 passes and -2147483648 does not. Longer numbers, which
  // strtoll clamps to the limits of long long, are refused here too.
  if (value < -largest || value > largest) {
    refuse_word(expected + " of magnitude at most " + std::to_string(largest), number);
  }
  return static_cast<std::int32_t>(value);
}

float TextReader::real(std::string_view sought) {
  const std::string expected = "a number for " + std::string(sought);
  const std::string number = word(expected);

  // strtod does not know the exponent letter D, so 1.5D3 is converted as 1.5E3. The word itself
  // stays unchanged for the report.
  std::string with_exponent_e = number;
  for (char& c : with_exponent_e) {
    if (is_one_of(c, "Dd")) c = 'E';
  }
  // Rounded twice by design: to 64 bits, then to 32. What is too small becomes zero.
  char* end = nullptr;
  const double value = std::strtod(with_exponent_e.c_str(), &end);
  if (*end != '\0') refuse_word(expected, number);
  // Also catches the infinity that strtod returns on overflow.
  if (std::abs(value) > std::numeric_limits<float>::max()) {
    refuse_word(expected + " within the 32-bit range (3.4E+38)", number);
  }
  return numlib::to_single(value);
}

std::string TextReader::text(std::size_t width, std::string_view sought) {
  ++line_;
  int c = file_.get();
  // Only an end of file before the first character is refused; an empty line gives a field of
  // blanks.
  if (c == EOF) refuse_end("a line for " + std::string(sought));
  std::string field;
  for (; !ends_line(c); c = file_.get()) {
    // Characters beyond the width are read but dropped, so that the next read starts on a new
    // line.
    if (field.size() < width) field += static_cast<char>(c);
  }
  field.resize(width, ' ');
  return field;
}

// The next word: not empty, and made of the characters of a number.
std::string TextReader::word(std::string_view expected) {
  ++line_;
  int c = file_.get();
  for (; is_one_of(c, " \t\n"); c = file_.get()) {
    if (c == '\n') ++line_;
  }
  if (c == EOF) refuse_end(expected);

  // A comma or slash in the first place is taken into the word, and so refused.
  std::string found;
  bool plausible = true;
  do {
    found += static_cast<char>(c);
    plausible = plausible && can_be_in_number(c);
    // After an implausible character the word is read on only to be quoted. It stops at 41
    // characters, one more than longest_quote, which tells refuse_word to add the dots.
    c = file_.get();
  } while (!ends_line(c) && !is_one_of(c, " \t,/") && (plausible || found.size() <= longest_quote));
  if (!plausible) refuse_word(expected, found);

  while (!ends_line(c)) c = file_.get();
  return found;
}

void TextReader::refuse(std::size_t line, std::string_view expected, std::string_view found) const {
  throw InputOutputFailure("cannot read " + in_quotes(file_.name()) + ", line " +
                           std::to_string(line) + ": expected " + std::string(expected) +
                           ", found " + std::string(found));
}

void TextReader::refuse_word(std::string_view expected, std::string_view word) const {
  refuse(line_, expected,
         in_quotes(word.substr(0, longest_quote)) + (word.size() > longest_quote ? "..." : ""));
}

void TextReader::refuse_end(std::string_view expected) const {
  refuse(line_, expected,
         file_.was_created() ? "nothing: the file did not exist, and an empty one was created"
                             : "the end of the file");
}

}  // namespace kvo
