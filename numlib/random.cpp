#include "numlib/random.h"

#include <algorithm>

#include "numlib/arithmetic.h"
#include "numlib/clock.h"
#include "numlib/rounding_guard.h"

namespace numlib {
namespace {

constexpr std::int64_t modulus = 2147483647;  // 2^31 - 1
constexpr std::int64_t multiplier = 16807;

// The normal density is split into a triangle on (-A, A), three wedges that fill the gap between
// the triangle and the curve, and the tail beyond A.
constexpr float A = 2.2160358F;
constexpr float half_A_squared = 2.4554074F;
constexpr float C1 = 0.39894229F;  // 1/sqrt(2 pi)
constexpr float C2 = 0.18002519F;

// formula(operands...) in Extended, rounded to 32 bits. The bound on its error in double is
// absolute, so it covers cancellation. It allows exp and log one unit in the last place, or 2u.
// With glibc no state of the generator needs the guard; it keeps the stream the same elsewhere.
template <class Formula, class... Operands>
float evaluate(Formula formula, Operands... operands) {
  return guarded({formula(double{operands}...), 128 * unit_roundoff},
                 [&] { return to_single(formula(Extended{operands}...)); });
}

// The product with u1 is exact. Adding u2 errs by at most 2u and subtracting 1 by u; A < 2.3 scales
// these, and the last product and the guard each cost A u: under 12u in all.
constexpr auto triangle = [](auto u1, auto u2) { return (1.1311316F * u1 + u2 - 1) * A; };

// g(t): the height of the curve above the triangle. Its terms are below 0.4 and have errors of
// three and two roundings; with the difference and the guard, that is under 3u.
constexpr auto gap = [](auto t) { return C1 * std::exp(-t * t / 2) - C2 * (A - std::abs(t)); };

// As u3 > 2^-32, no value exceeds 25. The logarithm, the difference and the guard cost under 100u.
constexpr auto tail = [](auto u3) { return half_A_squared - std::log(u3); };

}  // namespace

struct Generator::Wedge {
  float origin;  // t = origin + slope min(u2, u3)
  float slope;
  float sure;    // accepted at once if max(u2, u3) <= sure
  float height;  // else if height |u2 - u3| <= g(t)
};

std::int32_t clock_seed(const std::tm& time) {
  const std::int32_t seed = time.tm_hour * 10000 + time.tm_min * 100 + time.tm_sec + 1;
  return seed == 1 ? 123457 : seed;
}

void Generator::SEEDSET(std::int32_t seed) {
  if (seed > 0 && seed < modulus) {
    state_ = seed;
  } else if (seed == 0 || state_ == 0) {
    state_ = clock_seed(local_time());
  }
}

float Generator::uniform() {
  // As 2^31 = 1 (mod 2^31 - 1), the product's high bits fold onto its low ones without a division.
  const std::int64_t product = multiplier * state_;
  state_ = (product & modulus) + (product >> 31);
  if (state_ >= modulus) [[unlikely]] {
    state_ -= modulus;
  }
  // state (2^24 - 1) 2^-55 with one rounding: the integer product and the scaling are exact.
  return to_single(state_ * 0xFFFFFF) * 0x1p-55F;
}

void Generator::draw_normal(std::span<float> deviates) {
  for (float& deviate : deviates) deviate = normal();
}

inline float Generator::normal() {
  const float u1 = uniform();
  if (u1 < 0.8840704F) return evaluate(triangle, u1, uniform());
  if (u1 < 0.91131276F) return from_wedge({0.47972742F, -0.59550714F, 0.80557793F, 0.05337755F});
  if (u1 < 0.9587208F) return from_wedge({0.47972742F, 1.1054736F, 0.87283498F, 0.049264498F});
  if (u1 < 0.97331095F) return from_wedge({A, -0.63083482F, 0.75559151F, 0.034240503F});
  return u1 < 0.98665547F ? from_tail() : -from_tail();
}

float Generator::from_wedge(const Wedge& wedge) {
  for (;;) {
    const float u2 = uniform();
    const float u3 = uniform();
    const float t = add_product(wedge.origin, wedge.slope, std::min(u2, u3));
    if (t < 0) continue;  // only the innermost wedge reaches past zero
    const float d = to_single(Extended{u2} - u3);
    if (std::max(u2, u3) <= wedge.sure ||
        Extended{wedge.height} * std::abs(d) <= evaluate(gap, t)) {
      return u2 < u3 ? t : -t;
    }
  }
}

float Generator::from_tail() {
  for (;;) {
    const Extended u2 = uniform();
    const float t = evaluate(tail, uniform());
    // The root of a float rounds to the same 32 bits whether or not it passes through Extended.
    if (u2 * u2 * t <= half_A_squared) return std::sqrt(2 * t);
  }
}

}  // namespace numlib
