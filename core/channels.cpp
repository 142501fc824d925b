/*
 * Settles a file's name, checks it against the files already open, and only then opens it on its
 * channel. Blank names use up the program's arguments in the order of the OPNFIL calls, so
 * reordering those calls changes which file an argument names.
 */
#include "core/channels.h"

#include "core/failure.h"

namespace kvo {
namespace {

std::string trimmed(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  return std::string(text);
}

std::string role(Channel channel) {
  if (channel == Channel::control) return "the control file";
  return channel == Channel::data ? "the data file" : "the report file";
}

}  // namespace

File& Channels::OPNFIL(std::string_view NAME, Channel CHAN) {
  const std::string name = resolve(NAME, CHAN);
  const auto in_use_as = [&](const std::string& other_role) {
    return InputOutputFailure("cannot open " + in_quotes(name) + " as " + role(CHAN) +
                              ": it is already open as " + other_role);
  };
  for (const auto& [channel, file] : files_) {
    // The test compares the files themselves, not the spelling, so "a.dat" and "./a.dat" conflict.
    if (file.is_named(name)) throw in_use_as(role(channel));
  }
  const File::Use use = CHAN == Channel::report ? File::Use::writing : File::Use::reading;
  // Map nodes stay where they are, so the reference returned remains valid while other channels
  // are opened.
  File& file = files_.try_emplace(CHAN, name, use).first->second;
  if (file.receives_standard_output()) throw in_use_as("standard output");
  return file;
}

std::string Channels::resolve(std::string_view NAME, Channel CHAN) {
  std::string name = trimmed(NAME);
  if (name.empty() && !arguments_.empty()) {
    name = trimmed(arguments_.front());
    // An argument is used up even if it is blank itself; the prompt below then takes over.
    arguments_ = arguments_.subspan(1);
  }
  while (name.empty()) {
    console_.line({"File name missing or blank - please enter file name"});
    const auto answer = console_.ask("UNIT " + std::to_string(static_cast<int>(CHAN)) + "? ");
    if (!answer) {
      throw InputOutputFailure("cannot open " + role(CHAN) +
                               ": its name is blank, and standard input ended without one");
    }
    name = trimmed(*answer);
  }
  return name;
}

}  // namespace kvo
