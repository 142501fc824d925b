#pragma once

#include <optional>
#include <span>

#include "numlib/message.h"
#include "numlib/series.h"

namespace numlib {

struct ArmaFit {
  ArmaModel model;
  Series RESID;  // a(p+1..N), at exactly the model's coefficients
};

struct LeastSquaresEstimates {
  ArmaFit fit;
  std::optional<Message> message;  // the last one raised
};

// Conditional least squares for a series W of mean zero: from the start values, minimizes the sum
// of a(t)^2 over t = p+1..N, where a(t) = 0 for t <= p and otherwise
//
//   a(t) = w(t) - sum of PAR(i) w(t-i) + sum of PMA(j) a(t-j),
//
// rounded to 32 bits after every term. Refuses fewer residuals than coefficients. Warns if it
// stopped short of a minimum, or if the data do not determine every coefficient there.
LeastSquaresEstimates NSLSE(std::span<const float> W, const ArmaModel& start);

}  // namespace numlib
