// The installer: one dialog, "Install" runs the package's installation script and
// writes the command-prompt batch file into the installation folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/setup_toolkit.h"
#include "setup/interpreter.h"
#include "setup/setup_values.h"

namespace setup::installer {

inline constexpr int kDialog = 101;
inline constexpr int kExitButton = 1001;
inline constexpr int kInstallButton = 1002;
inline constexpr int kInformationEdit = 1006;

inline constexpr std::string_view kInstallScriptCommand = "subinstall.bat Install";
inline constexpr std::string_view kInstallScript = "subinstall.bat";
inline constexpr std::string_view kCaption = "Brelm Vesk Utilities Install:";

// The text of edit 1006.
std::string information_text();

// The records of fibrecmd.bat, without their line ends.
std::vector<std::string> fibrecmd_records(const SetupValues& values);

// Where fibrecmd.bat goes: the installation folder, with this machine's separators.
std::string fibrecmd_path(const SetupValues& values);

// The command that runs the installation script: for cmd.exe "subinstall.bat Install"
// in the current folder; for a POSIX shell the script beside the program,
// sh "<program folder>/subinstall.bat" Install. nullopt when the folder cannot stand
// in quotes in the interpreter's command line.
std::optional<std::string> install_script_command(Interpreter interpreter,
                                                  std::string_view program_folder);

// program_folder: the folder of the program, where the package's scripts are.
void processbutton(platform::SetupToolkit& toolkit, int button, bool& done,
                   std::string_view program_folder);

// The program: shows the dialog and handles its buttons until done.
void run(platform::SetupToolkit& toolkit, std::string_view program_folder);

}  // namespace setup::installer
