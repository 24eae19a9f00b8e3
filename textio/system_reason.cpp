/*
 * Turns errno values and path checks into wording that can be joined to a message.
 */
#include "textio/system_reason.h"

#include <filesystem>
#include <system_error>

namespace textio {

std::string system_reason(int error_number) {
  if (error_number == 0) return {};
  return std::generic_category().message(error_number);
}

std::string path_reason(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) return system_reason(ec.value());
  // Querying a directory succeeds without an error code, so its reason is supplied here.
  if (fs::is_directory(status)) return system_reason(int(std::errc::is_a_directory));
  return {};
}

std::string with_reason(std::string text, std::string_view reason) {
  if (reason.empty()) return text;
  // No full stop is added before the reason; text brings its own.
  text += ' ';
  text += reason;
  text += '.';
  return text;
}

}  // namespace textio
