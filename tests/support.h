/*
 * Gives the tests a common base: a console on string streams with its own workspace, series read
 * from fixtures or filled with one value, and a way to turn an arithmetic fault into a comparable
 * value.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "core/channels.h"
#include "core/console.h"
#include "numlib/arithmetic.h"
#include "numlib/series.h"
#include "tests/workspace.h"

namespace kvo::test {

using namespace numlib;
using namespace testing;

// The console and the files of a run inside the test's own process.
struct InProcess {
  Workspace workspace;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  // Must stay below the streams it is built on and above channels, since members are constructed
  // in order of declaration.
  Console console{in, out, err};
  Channels channels{console, {}};
};

inline Series series(const std::string& name) {
  std::istringstream text(fixture(name));
  Series X;
  // Reading ends at the first token that is not a number, without an error.
  for (double value = 0; text >> value;) X.push_back(to_single(value));
  return X;
}

inline Series repeated(std::size_t N, float value) {
  Series X(N);
  std::fill(X.begin(), X.end(), value);
  return X;
}

// Gives an empty result if the action completes; exceptions of other types pass through and fail
// the test.
template <class Action>
std::optional<Fault> fault_of(Action action) {
  try {
    action();
  } catch (const ArithmeticFault& fault) {
    return fault.kind();
  }
  return std::nullopt;
}

}  // namespace kvo::test
