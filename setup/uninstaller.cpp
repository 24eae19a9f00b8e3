/*
 * Carries out the removal in a fixed order on one button press: read the key, vet the installation
 * folder, run the INF section, ask about the result folder, then start the clean-up script. One
 * SetupValues copy, read at the start, feeds the commands and messages, so they agree even if the
 * INF step deletes the key. An unopened key or a refused installation folder ends the program
 * before any command runs, while a refused result folder skips only its own removal.
 */
#include "setup/uninstaller.h"

#include "platform/process.h"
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

void remove_personal_folder(platform::SetupToolkit& toolkit, Interpreter interpreter,
                            const SetupValues& values) {
  // The refusal test sees the same trimmed text that the removal command is built from; testing
  // another form would leave the test saying nothing about the folder removed.
  const std::string folder = personal_folder(values);
  if (const auto refusal = removal_refusal(interpreter, folder)) {
    stop_box(toolkit, "The personal result directory " + folder + " was not removed.\n" + *refusal,
             kCaption);
    return;
  }
  toolkit.wdialogputstring(kProgressLabel, "Uninstalling " + folder);
  run_command_line(personal_folder_removal_command(interpreter, values));
}

}  // namespace

std::string inf_removal_command(const SetupValues& values) {
  const std::string folder(textio::trim_right(installation_folder(values)));
  return "RUNDLL32.exe setupapi.dll,InstallHinfSection RemoveBrelmVesk 132 " +
         folder.substr(0, kInfFolderLength) + "\\install.inf";
}

std::string personal_folder_removal_command(Interpreter interpreter, const SetupValues& values) {
  return folder_removal_command(interpreter, personal_folder(values));
}

std::string finishoff_command(const SetupValues& values) {
  // For "C:\Brelm" stored in quotes this gives start /low /D"C:\Brelm" finishoff.bat "C:\Brelm":
  // the folder is both the working directory and the script's argument. Without /WAIT, start
  // returns while the script is still running.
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
  // The installer lets the user try again at this point, but here a missing key ends the program.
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
  run_command_line(inf_removal_command(values));
  toolkit.wmessagebox(platform::kButtonsYesNo, platform::kIconExclamation, 2,
                      "Remove Personal Brelm Vesk Result directory " + personal_folder(values) +
                          "and all its content ? (This action can not be undone).",
                      kCaption);
  // The toolkit keeps only the last box's answer, so this must directly follow the question;
  // another message box in between would replace the answer.
  if (toolkit.winfodialog(platform::kInfoLastMessageBoxButton) == platform::kAnswerYesOrOk) {
    remove_personal_folder(toolkit, interpreter, values);
  }
  toolkit.wmessagebox(platform::kButtonsOk, platform::kIconInformation, 1,
                      "The Brelm Vesk Utilities have been uninstalled.", kCaption);
  // Setting done does not stop this handler. The loop sees it after the return, so the final
  // command below still runs before the window closes.
  done = true;
  // Without privileges the raise fails and the last command runs at normal priority.
  platform::set_process_priority_high();
  // The priorities are raised only now, after the last message box, so the dialogs and the earlier
  // commands run at the normal level.
  platform::set_thread_priority(platform::ThreadPriority::time_critical);
  run_command_line(finishoff_command(values));
}

void run(platform::SetupToolkit& toolkit) {
  run_program(toolkit, kDialog,
              [&toolkit](int button, bool& done) { processbutton(toolkit, button, done); });
}

}  // namespace setup::uninstaller
