// The arithmetic rules. Expressions are evaluated in Extended and reach 32 bits only through
// to_single or store. A fault is found by an explicit check and thrown with its cause, which is
// given in pieces and put into words only if the check fails.
#pragma once

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

namespace numlib {

// The 80-bit format with its 64-bit significand. It holds a float, a 32-bit integer and the
// product of two floats exactly, and no formula here can leave its range.
using Extended = long double;

constexpr float single_epsilon = std::numeric_limits<float>::epsilon();  // 2^-23

enum class Fault { function_domain, invalid_operation, division_by_zero, overflow };

class ArithmeticFault : public std::runtime_error {
 public:
  template <class... Cause>
  explicit ArithmeticFault(Fault kind, const Cause&... cause)
      : std::runtime_error(in_words(cause...)), kind_(kind) {}

  Fault kind() const { return kind_; }

 private:
  template <class... Cause>
  static std::string in_words(const Cause&... cause) {
    std::ostringstream words;
    (words << ... << cause);
    return words.str();
  }

  Fault kind_;
};

// Rounds to 32 bits, to nearest and ties to even; a value beyond the range becomes infinite. A
// running sum stays so, which is why it needs one check only, after its last term.
template <class Real>
float to_single(Real value) {
  return static_cast<float>(value);
}

// Rounds to 32 bits a value that might not fit.
template <class... Subject>
float store(Extended value, const Subject&... subject) {
  const float rounded = to_single(value);
  if (!std::isfinite(rounded)) {
    throw ArithmeticFault(Fault::overflow, subject..., " is beyond the 32-bit range (3.4E+38)");
  }
  return rounded;
}

template <class... Cause>
void check_division(Extended dividend, Extended divisor, const Cause&... cause) {
  if (divisor != 0) return;
  throw ArithmeticFault(dividend == 0 ? Fault::invalid_operation : Fault::division_by_zero,
                        cause...);
}

template <class... Cause>
Extended divide(Extended dividend, Extended divisor, const Cause&... cause) {
  check_division(dividend, divisor, cause...);
  return dividend / divisor;
}

// The power 0.5. A zero of either sign gives +0.
template <class... Cause>
Extended square_root(Extended value, const Cause&... cause) {
  if (value < 0) throw ArithmeticFault(Fault::function_domain, cause...);
  return std::sqrt(std::abs(value));
}

template <class... Cause>
Extended logarithm(Extended value, const Cause&... cause) {
  if (value <= 0) throw ArithmeticFault(Fault::function_domain, cause...);
  return std::log(value);
}

// One step of a running sum of products. The product is exact; the sum is rounded to 32 bits.
inline float add_product(float sum, float a, float b) { return to_single(sum + Extended{a} * b); }

// The powers 2 to 4 as products. For a float widened to Extended, each rounds at most once.
constexpr auto square = [](auto x) { return x * x; };
constexpr auto cube = [](auto x) { return square(x) * x; };
constexpr auto fourth_power = [](auto x) { return square(square(x)); };

}  // namespace numlib
