#include "platform/registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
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

namespace {

// A key holds a few short values: a key file that would take more memory than this
// is no key, and its values end where the budget does.
constexpr std::size_t kKeyBudget = std::size_t(1) << 20;

// Keeps one line as a value when it holds "="; false when the budget is spent.
bool add_value(std::vector<RegistryValue>& values, std::size_t& used, std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return true;
  used += sizeof(RegistryValue) + line.size();
  if (used > kKeyBudget) return false;
  values.push_back({std::string(line.substr(0, eq)), std::string(line.substr(eq + 1))});
  return true;
}

}  // namespace

bool RegistryKey::open() {
  values_.clear();
  open_ = false;
  cut_ = false;
  std::ifstream in(registry_file_path(), std::ios::binary);
  if (!in) return false;
  // Read a piece at a time, so that a line longer than the budget is never held: it
  // is passed over without "=", and ends the values with one.
  std::string line;
  bool overlong = false;
  bool equals = false;
  std::size_t used = 0;
  auto end_line = [&] {
    if (overlong)
      cut_ = equals;
    else
      cut_ = !add_value(values_, used, line);
    line.clear();
    overlong = equals = false;
  };
  char piece[1 << 16];
  while (!cut_ && in.read(piece, sizeof piece).gcount() > 0) {
    std::string_view rest(piece, std::size_t(in.gcount()));
    while (!cut_) {
      const auto lf = rest.find('\n');
      const std::string_view part = rest.substr(0, lf);
      if (!overlong && part.size() <= kKeyBudget - line.size()) {
        line.append(part);
      } else {
        equals = equals || line.find('=') != std::string::npos ||
                 part.find('=') != std::string_view::npos;
        overlong = true;
        line.clear();
      }
      if (lf == std::string_view::npos) break;
      rest.remove_prefix(lf + 1);
      end_line();
    }
  }
  if (!cut_ && (overlong || !line.empty())) end_line();  // a last line without line end
  // A folder opens as a stream here but yields nothing readable.
  if (in.bad()) {
    values_.clear();
    cut_ = false;
    return false;
  }
  open_ = true;
  return true;
}

EnumResult RegistryKey::enum_value(std::size_t index, std::size_t name_buffer,
                                   std::size_t data_buffer, RegistryValue& value) const {
  if (!open_) return EnumResult::no_more_items;
  // Past the budget: as a value too long for its buffer, which ends an enumeration.
  if (index >= values_.size()) return cut_ ? EnumResult::more_data : EnumResult::no_more_items;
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
  cut_ = false;
}

}  // namespace platform
