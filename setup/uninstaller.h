// The uninstaller: one dialog, "Uninstall" runs the package's removal section, offers
// to remove the user's result folder and starts the package's clean-up script.
#pragma once

#include <string>
#include <string_view>

#include "platform/setup_toolkit.h"
#include "setup/interpreter.h"
#include "setup/setup_values.h"

namespace setup::uninstaller {

inline constexpr int kDialog = 101;
inline constexpr int kCancelPushButton = 1001;
inline constexpr int kUninstallButton = 1002;
inline constexpr int kProgressLabel = 1003;

inline constexpr std::string_view kCaption = "Brelm Vesk Utilities Uninstall:";

// For cmd.exe the commands of the Windows package. For a POSIX shell the same steps by
// what they do: the removal section runs as sh "<folder>/install.inf" RemoveBrelmVesk,
// and finishoff.bat starts in a session of its own at the lowest priority, is told
// the folder and the uninstaller's process id, and waits for that process to end.
std::string inf_removal_command(Interpreter interpreter, const SetupValues& values);
std::string personal_folder_removal_command(Interpreter interpreter, const SetupValues& values);
std::string finishoff_command(Interpreter interpreter, const SetupValues& values, int pid);

void processbutton(platform::SetupToolkit& toolkit, int button, bool& done);

// The program: shows the dialog and handles its buttons until done.
void run(platform::SetupToolkit& toolkit);

}  // namespace setup::uninstaller
