// Preliminary ARMA estimates by the method of moments. Each routine either fills in its
// coefficients or returns a FATAL or TERMINAL message.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "numlib/message.h"
#include "numlib/series.h"

namespace numlib {

// Settings of the MA solver. A zero selects the default.
struct MomentSettings {
  float RELERR = 0;       // relative error bound; by default 100 * 2^-23
  std::size_t MAXIT = 0;  // allows MAXIT (q + 2) evaluations; by default 200
};

struct MomentEstimates {
  ArmaModel model;
  std::optional<Message> error;
};

// Estimates an ARMA(NPAR, NPMA) model for a series W of mean zero. Refuses orders that are both
// zero, a series no longer than their sum, and a constant one; then fails as its two stages do.
MomentEstimates NSPE(std::span<const float> W, std::size_t NPAR, std::size_t NPMA,
                     MomentSettings settings);

// The AR stage: model.PAR from the extended Yule-Walker equations in ACV(0..p+q), the orders being
// the model's lengths. Fails if they are singular or, from p = 3, ill-conditioned.
std::optional<Message> A2MME(std::span<const float> ACV, ArmaModel& model);

// The MA stage: model.PMA from the autocovariances of the series filtered by model.PAR. Fails if
// that series has no variance, if the solver fails, or if it finds no positive shock variance.
std::optional<Message> M2MME(std::span<const float> ACV, MomentSettings settings, ArmaModel& model);

}  // namespace numlib
