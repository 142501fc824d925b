#pragma once

#include <cstddef>
#include <span>

#include "core/console.h"
#include "numlib/least_squares.h"
#include "numlib/moment_estimates.h"

namespace kvo {

// Standardizes X and fits to it an ARMA(IP, IQ) model of mean zero, by least squares from moment
// estimates. The library's messages go to the console; a FATAL or TERMINAL one stops the run.
numlib::ArmaFit ARMFIT(std::span<float> X, std::size_t IP, std::size_t IQ,
                       numlib::MomentSettings moment_settings, Console& console);

}  // namespace kvo
