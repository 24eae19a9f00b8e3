// What the setup programs read from the installation key, and the one command runner
// they share.
#pragma once

#include <string>
#include <string_view>

namespace setup {

// Size of the name and data buffers offered to the registry, and of the programs'
// texts.
inline constexpr std::size_t kSetupTextLength = 1024;

struct SetupValues {
  bool key_opened = false;
  std::string installed_raw;  // "Installed": the installation folder in double quotes
  std::string default_dir;    // "DefaultDir": the user's parameter and result folder
};

SetupValues read_setup_values();

// The characters of installed_raw after its first one and before its last double
// quote; empty when it holds no double quote there.
std::string installation_folder(const SetupValues& values);

// Runs one command line through the command interpreter and waits for it. Returns its
// exit status; with error_line, the last line it wrote to standard error.
int run_command_line(std::string_view text, std::string* error_line = nullptr);

}  // namespace setup
