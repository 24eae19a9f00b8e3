#include "setup/uninstaller.h"

#include <unistd.h>

#include "platform/process.h"
#include "setup/checked_step.h"
#include "setup/program_loop.h"
#include "textio/records.h"

namespace setup::uninstaller {

namespace {

// The INF command's folder is cut so that the whole line fits the 1024-character text.
constexpr std::size_t kInfFolderLength = 960;

// The double quotes stay on here, unlike in installation_folder, so the value can be placed in a
// command line as a quoted argument.
std::string installed(const SetupValues& values) {
  return std::string(textio::trim_right(values.installed_raw));
}

std::string personal_folder(const SetupValues& values) {
  return std::string(textio::trim_right(values.default_dir));
}

void stop_box(platform::SetupToolkit& toolkit, std::string_view text, std::string_view caption) {
  toolkit.wmessagebox(platform::kButtonsOk, platform::kIconStop, 1, text, caption);
}

// False when the removal ran and failed. A refused folder is kept on purpose: it is
// not part of the package, whose removal goes on.
bool remove_personal_folder(platform::SetupToolkit& toolkit, Interpreter interpreter,
                            const SetupValues& values) {
  const std::string folder = personal_folder(values);
  if (const auto refusal = removal_refusal(interpreter, folder)) {
    stop_box(toolkit, "The personal result directory " + folder + " was not removed.\n" + *refusal,
             kCaption);
    return true;
  }
  toolkit.wdialogputstring(kProgressLabel, "Uninstalling " + folder);
  return run_checked_step(toolkit, kCaption, "The removal of " + folder,
                          personal_folder_removal_command(interpreter, values));
}

std::string in_quotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

std::string inf_removal_command(Interpreter interpreter, const SetupValues& values) {
  const std::string folder(textio::trim_right(installation_folder(values)));
  if (interpreter != Interpreter::cmd) {
    return "sh " + in_quotes(folder + "/install.inf") + " RemoveBrelmVesk";
  }
  return "RUNDLL32.exe setupapi.dll,InstallHinfSection RemoveBrelmVesk 132 " +
         folder.substr(0, kInfFolderLength) + "\\install.inf";
}

std::string personal_folder_removal_command(Interpreter interpreter, const SetupValues& values) {
  return folder_removal_command(interpreter, personal_folder(values));
}

std::string finishoff_command(Interpreter interpreter, const SetupValues& values, int pid) {
  if (interpreter != Interpreter::cmd) {
    const std::string folder(textio::trim_right(installation_folder(values)));
    // Its output goes nowhere: nobody is left to read it once the uninstaller ends.
    return "setsid -f nice -n 19 sh " + in_quotes(folder + "/finishoff.bat") + " " +
           in_quotes(folder) + " " + std::to_string(pid) + " </dev/null >/dev/null 2>&1";
  }
  return "start /low /D" + installed(values) + " finishoff.bat " + installed(values);
}

void processbutton(platform::SetupToolkit& toolkit, int button, bool& done) {
  if (button == platform::kCancelButton || button == kCancelPushButton) {
    done = true;
    return;
  }
  if (button != kUninstallButton) return;
  toolkit.wdialogselect(kDialog);
  const SetupValues values = read_setup_values();
  if (!values.key_opened) {
    toolkit.wdialogselect(kDialog);
    stop_box(toolkit, "Error occured while reading registry.\nUninstall failed.", "Registry Eroor");
    done = true;
    return;
  }
  const Interpreter interpreter = current_interpreter();
  // The folder enters two command lines; refuse it before anything runs.
  if (!safe_installed_value(interpreter, installed(values))) {
    stop_box(toolkit,
             "The installation folder in the registry holds characters that cannot be passed "
             "safely to the command interpreter.\nUninstall failed.",
             kCaption);
    done = true;
    return;
  }
  toolkit.wdialogselect(kDialog);
  toolkit.wdialogputstring(kProgressLabel,
                           "Uninstalling " + installed(values) + "and registry keys.");
  // With the removal section failed, nothing else is removed: the key may still be
  // there for another try.
  if (!run_checked_step(toolkit, kCaption, "The removal section RemoveBrelmVesk of install.inf",
                        inf_removal_command(interpreter, values))) {
    done = true;
    return;
  }
  toolkit.wmessagebox(platform::kButtonsYesNo, platform::kIconExclamation, 2,
                      "Remove Personal Brelm Vesk Result directory " + personal_folder(values) +
                          "and all its content ? (This action can not be undone).",
                      kCaption);
  bool removed = true;
  if (toolkit.winfodialog(platform::kInfoLastMessageBoxButton) == platform::kAnswerYesOrOk) {
    removed = remove_personal_folder(toolkit, interpreter, values);
  }
  if (removed) {
    toolkit.wmessagebox(platform::kButtonsOk, platform::kIconInformation, 1,
                        "The Brelm Vesk Utilities have been uninstalled.", kCaption);
  }
  done = true;
  // Without privileges the raise fails and the last command runs at normal priority.
  platform::set_process_priority_high();
  platform::set_thread_priority(platform::ThreadPriority::time_critical);
  // Detached, it cannot report back: the one step whose status is not looked at.
  run_command_line(finishoff_command(interpreter, values, getpid()));
}

void run(platform::SetupToolkit& toolkit) {
  run_program(toolkit, kDialog,
              [&toolkit](int button, bool& done) { processbutton(toolkit, button, done); });
}

}  // namespace setup::uninstaller
