/*
 * Builds the message a Failure carries, and trims or pads the blanks of fixed-length texts.
 */
#include "textio/records.h"

namespace textio {
namespace {

std::string failure_text(std::string_view name, int channel, const std::string& file) {
  std::string text(name);
  if (channel == kChannelMemory && file.empty()) return text + " (in-memory text)";
  text += " (channel " + std::to_string(channel);
  if (!file.empty()) text += ", file " + file;
  return text + ")";
}

}  // namespace

// The base is initialised first, so the message is built from file before file moves into file_;
// reason stays out of what().
Failure::Failure(std::string_view name, int channel, std::string file, std::string reason)
    : std::runtime_error(failure_text(name, channel, file)),
      name_(name),
      channel_(channel),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

std::string_view trim_right(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string pad_to(std::string_view text, std::size_t length) {
  // Cuts before padding: at length 4, "abcdef" gives "abcd" and "ab" gains two blanks.
  std::string padded(text.substr(0, length));
  padded.resize(length, ' ');
  return padded;
}

}  // namespace textio
