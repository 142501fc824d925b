// Numbers right-justified in fields of fixed width. One that does not fit shows as asterisks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvo {

std::string integer_field(std::int32_t value, std::size_t width);

// A finite value with three decimals and at most seven significant digits, halves rounded away
// from zero. There is no 0 before the point, and no sign on a value that shows as zero.
std::string fixed_field(float value, std::size_t width);

}  // namespace kvo
