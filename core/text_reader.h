#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/file.h"

namespace kvo {

// Reads a file one item to a line. `sought` names the item in a failure report.
class TextReader {
 public:
  explicit TextReader(File& file) : file_(file) {}

  // Free-form values: the first word of the next line that is not blank, up to a blank, tab, comma
  // or slash. Only plain decimal numbers pass, since a guess could corrupt the data silently.
  std::int32_t integer(std::string_view sought);
  float real(std::string_view sought);

  // The next line, whatever it holds, cut or filled with blanks to the width.
  std::string text(std::size_t width, std::string_view sought);

  // The number of the line last read.
  std::size_t line() const { return line_; }

  [[noreturn]] void refuse(std::size_t line, std::string_view expected,
                           std::string_view found) const;

 private:
  std::string word(std::string_view expected);
  [[noreturn]] void refuse_word(std::string_view expected, std::string_view word) const;
  [[noreturn]] void refuse_end(std::string_view expected) const;

  File& file_;
  std::size_t line_ = 0;
};

}  // namespace kvo
