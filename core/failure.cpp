/*
 * Makes outside text printable by escaping bytes; a tab, byte 9, becomes \x09.
 */
#include "core/failure.h"

namespace kvo {

std::string in_quotes(std::string_view text) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : text) {
    // Where char is signed, a byte above 127 would otherwise give a negative index into hex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ' && byte <= '~') {
      quoted += c;
    } else {
      quoted += {'\\', 'x', hex[byte / 16U], hex[byte % 16U]};
    }
  }
  return quoted + '"';
}

}  // namespace kvo
