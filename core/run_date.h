#pragma once

#include <cstdint>

#include "numlib/clock.h"

namespace kvo {

struct RunDate {
  std::int32_t IYEAR;   // the year less 1900
  std::int32_t IMONTH;  // 1 to 12
  std::int32_t IDAY;    // 1 to 31
};

inline RunDate RUNDAT() {
  const std::tm now = numlib::local_time();
  return {.IYEAR = now.tm_year, .IMONTH = now.tm_mon + 1, .IDAY = now.tm_mday};
}

}  // namespace kvo
