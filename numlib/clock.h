/*
 * Breaks the current time down into local calendar fields, using the reentrant localtime_r.
 */
#pragma once

#include <chrono>
#include <ctime>

namespace numlib {

inline std::tm local_time() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm time{};
  localtime_r(&now, &time);
  return time;
}

}  // namespace numlib
