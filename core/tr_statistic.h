#pragma once

#include <cstddef>
#include <span>

#include "numlib/arithmetic.h"
#include "numlib/series.h"

namespace kvo {

// TR(k) from the sums of its two terms over j = k+1..N. At k = N this is 0/0.
float tr_from_sums(numlib::Extended first, numlib::Extended second, std::size_t k, std::size_t N);

struct AnalyticTr {
  numlib::PerLag TR;
  numlib::PerLag SDTR;
  numlib::PerLag VARTR;
};

// Standardizes X and gives, for k = 1..K, TR(k) from running 32-bit sums, its variance for
// independent values, and that variance's root:
//
//   TR(k)    = sum of (x(j)^2 x(j-k) - x(j-k)^2 x(j)) / (N - k)
//   VARTR(k) = 2 (m4 - m3^2) / (N - k) - 2 (N - 2k) / (N - k)^2
//
// Fails as STDIZE does, and at the first lag that reaches N or has a negative variance.
AnalyticTr TRSDTR(std::size_t K, std::span<float> X);

}  // namespace kvo
