/*
 * Formats numbers through their decimal digits: a value is printed in scientific notation, cut and
 * rounded by hand, and given back its point before padding.
 */
#include "core/fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kvo {
namespace {

constexpr int decimals = 3;
constexpr int significant_digits = 7;

std::string right_justified(const std::string& text, std::size_t width) {
  return text.size() > width ? std::string(width, '*')
                             : std::string(width - text.size(), ' ') + text;
}

// The digits of the magnitude in units of the last decimal; none if it shows as zero.
std::string shown_digits(double magnitude) {
  std::array<char, 32> scientific{};
  std::snprintf(scientific.data(), scientific.size(), "%.15e", magnitude);  // d.ddddddddddddddde+xx
  const std::string digits = scientific[0] + std::string(&scientific[2], 15);
  // The exponent's sign is at index 18. For 12.3456 the exponent is 1, so 5 digits are wanted:
  // 12345, followed by a 6, rounds to 12346 and shows as 12.346.
  const int wanted = std::atoi(&scientific[18]) + 1 + decimals;
  if (wanted < 0) return "";

  const auto kept = static_cast<std::size_t>(std::min(wanted, significant_digits));
  // The leading '0' gives stoi something to read when no digit is kept, as for 0.0006, which still
  // rounds up to 1.
  const int rounded = std::stoi('0' + digits.substr(0, kept)) + (digits[kept] >= '5' ? 1 : 0);
  if (rounded == 0) return "";
  // Zeros stand in for digits past the seventh: 123456.789 gives 1234568 and two zeros, shown as
  // 123456.800.
  return std::to_string(rounded) + std::string(static_cast<std::size_t>(wanted) - kept, '0');
}

}  // namespace

std::string integer_field(std::int32_t value, std::size_t width) {
  return right_justified(std::to_string(value), width);
}

std::string fixed_field(float value, std::size_t width) {
  std::string text = shown_digits(std::abs(value));
  const bool negative = value < 0 && !text.empty();
  if (text.size() < decimals) text = std::string(decimals - text.size(), '0') + text;
  text.insert(text.size() - decimals, 1, '.');
  return right_justified(negative ? '-' + text : text, width);
}

}  // namespace kvo
