#include "platform/registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

std::string user_registry_file_path() {
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/brelm/registry";
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  return std::string(home) + "/.config/brelm/registry";
}

std::string registry_file_path() {
  const char* path = std::getenv("BRELM_REGISTRY_FILE");
  if (path != nullptr && *path != '\0') return path;
  const std::string user = user_registry_file_path();
  std::error_code error;
  if (!user.empty() && std::filesystem::exists(user, error)) return user;
  return "/etc/brelm/registry";
}

bool RegistryKey::open() {
  values_.clear();
  open_ = false;
  std::ifstream in(registry_file_path(), std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    values_.push_back({line.substr(0, eq), line.substr(eq + 1)});
  }
  // A folder opens as a stream here but yields nothing readable.
  if (in.bad()) {
    values_.clear();
    return false;
  }
  open_ = true;
  return true;
}

EnumResult RegistryKey::enum_value(std::size_t index, std::size_t name_buffer,
                                   std::size_t data_buffer, RegistryValue& value) const {
  if (!open_ || index >= values_.size()) return EnumResult::no_more_items;
  const RegistryValue& stored = values_[index];
  // Both buffers must also hold the terminating NUL.
  if (stored.name.size() + 1 > name_buffer || stored.data.size() + 1 > data_buffer)
    return EnumResult::more_data;
  value = stored;
  return EnumResult::ok;
}

void RegistryKey::close() {
  values_.clear();
  open_ = false;
}

}  // namespace platform
