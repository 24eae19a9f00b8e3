#include "setup/setup_values.h"

#include "platform/process.h"
#include "platform/registry.h"

namespace setup {

SetupValues read_setup_values() {
  SetupValues values;
  platform::RegistryKey key;
  if (!key.open()) return values;
  values.key_opened = true;
  platform::RegistryValue value;
  // The first result other than ok ends the loop, and unknown names are skipped.
  for (std::size_t index = 0;
       key.enum_value(index, kSetupTextLength, kSetupTextLength, value) == platform::EnumResult::ok;
       ++index) {
    // Names and data end at their first NUL, as in the buffers the key fills.
    const std::string name = value.name.substr(0, value.name.find('\0'));
    const std::string data = value.data.substr(0, value.data.find('\0'));
    if (name == "Installed") {
      values.installed_raw = data;
    } else if (name == "DefaultDir") {
      values.default_dir = data;
    }
  }
  key.close();
  return values;
}

std::string installation_folder(const SetupValues& values) {
  const std::string& raw = values.installed_raw;
  const std::size_t last_quote = raw.rfind('"');
  // "C:\Brelm" in its quotes has the last one at index 9, giving eight characters from index 1. A
  // lone leading quote gives an empty folder.
  if (last_quote == std::string::npos || last_quote < 1) return {};
  return raw.substr(1, last_quote - 1);
}

int run_command_line(std::string_view text, std::string* error_line) {
  return platform::run_command_line(text, error_line);
}

}  // namespace setup
