#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/console.h"
#include "core/file.h"

namespace kvo {

enum class Channel { control = 7, data = 8, report = 9 };

// The files of a run, each held open on its channel until the run ends.
class Channels {
 public:
  // The arguments are those after the program's name.
  Channels(Console& console, std::span<const char* const> arguments)
      : console_(console), arguments_(arguments) {}

  // Opens the file NAME, less its outer blanks, or creates it empty. A blank name is taken from
  // the next unused argument, else asked for. A file that another channel or the console holds is
  // refused, so that the report can never overwrite an input, nor the console any of them.
  File& OPNFIL(std::string_view NAME, Channel CHAN);

 private:
  std::string resolve(std::string_view NAME, Channel CHAN);

  Console& console_;
  std::span<const char* const> arguments_;  // those not yet taken
  std::map<Channel, File> files_;
};

}  // namespace kvo
