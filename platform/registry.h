// The installation key HKEY_LOCAL_MACHINE\SOFTWARE\Brelm, kept on this platform as a
// key file: one value per line, "name=data", the data as stored (for "Installed" the
// folder between double quotes). Lines without "=" and empty lines are passed over;
// values are enumerated in stored order. Which file, in this order: the one that the
// environment variable BRELM_REGISTRY_FILE names (alone, whether it exists or not);
// else the user's, $XDG_CONFIG_HOME/brelm/registry (~/.config/brelm/registry), when
// it exists; else the machine's, /etc/brelm/registry.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

std::string registry_file_path();
// The user's key file, existing or not; empty without a home folder.
std::string user_registry_file_path();

enum class EnumResult { ok, no_more_items, more_data };

struct RegistryValue {
  std::string name;
  std::string data;
};

// An opened key. Enumeration follows the contract of the system call it stands for:
// a name longer than name_buffer - 1 characters, or data (with its terminating NUL)
// larger than data_buffer bytes, answers more_data, which ends a caller's enumeration.
class RegistryKey {
 public:
  // False when the key file does not exist or cannot be read. The values of a file
  // that would take more than a MiB of memory end there: the next answers more_data.
  bool open();
  EnumResult enum_value(std::size_t index, std::size_t name_buffer, std::size_t data_buffer,
                        RegistryValue& value) const;
  void close();

 private:
  std::vector<RegistryValue> values_;
  bool open_ = false;
  bool cut_ = false;  // the file held more than a key can: values_ ends early
};

}  // namespace platform
