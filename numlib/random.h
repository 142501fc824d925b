#pragma once

#include <cstdint>
#include <ctime>
#include <span>

namespace numlib {

// The minimal standard generator of Park and Miller, with normal deviates by the method of
// Kinderman and Ramage (1976). The seed is its whole state. Call SEEDSET before drawing.
class Generator {
 public:
  // A seed from 1 to 2147483646 becomes the state, and 0 takes one from the clock. Any other value
  // is passed over: a seeded generator keeps its state, and an unseeded one turns to the clock.
  void SEEDSET(std::int32_t seed);
  std::int32_t SEEDGET() const { return static_cast<std::int32_t>(state_); }

  float uniform();  // strictly between 0 and 1
  void draw_normal(std::span<float> deviates);

 private:
  struct Wedge;

  float normal();
  float from_wedge(const Wedge& wedge);
  float from_tail();

  std::int64_t state_ = 0;  // 0 until seeded
};

std::int32_t clock_seed(const std::tm& time);

}  // namespace numlib
