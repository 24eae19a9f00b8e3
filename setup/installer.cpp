/*
 * Drives the installer's dialog: run hands its button handler and the information text to the
 * shared program loop, and processbutton does the work when Install is pressed. The order there is
 * fixed: build the script's command, run it, read the setup values from the registry, then write
 * the batch file from them. A step that fails shows its own message box, and done stays false
 * until the user leaves or the script has made the key. The functions for texts, paths and
 * commands only compute strings, apart from any dialog.
 */
#include "setup/installer.h"

#include "setup/checked_step.h"
#include "setup/program_loop.h"
#include "setup/replace_file.h"
#include "textio/records.h"
#include "textio/system_reason.h"

namespace setup::installer {

namespace {

constexpr std::string_view kInformationFirst =
    "Install Information: The files will be copied to a \"Brelm\" subfolder of your default "
    "Program Files folder and a \"My Brelm Vesk Files\" folder containing sample parameter "
    "files and result files will be created in your My Documents folder. Fourier Bessel "
    "coefficients files (.bcf,*.fbb) will be registered ans associated with the Lumorra "
    "software.";
constexpr std::string_view kInformationSecond =
    "A Brelm Vesk Utilities folder will be created in the program part of the start menu. To "
    "uninstall all components of the package, including the registry entries, use the "
    "uninstall link in the Brelm Vesk Utilities folder of the start menu or use Control "
    "Panel->Add or Remove Programs.";

constexpr std::string_view kThanks =
    "Thank you for using the Brelm Vesk Utilities.\r\nUnzip the sample file in My Brelm Vesk "
    "Files and explore the sample parameter file to get started.";

// Writes the batch file; false, with a message box, when it cannot be written.
bool write_fibrecmd(platform::SetupToolkit& toolkit, const SetupValues& values) {
  // Without a folder the file would land in the file-system root.
  if (installation_folder(values).empty()) {
    toolkit.wmessagebox(platform::kButtonsOk, platform::kIconStop, 1,
                        "The registry names no installation folder, so fibrecmd.bat was not "
                        "written.",
                        kCaption);
    return false;
  }
  // The "CD" line is unquoted: a character cmd.exe acts on would start a command there.
  if (!safe_in_quotes(Interpreter::cmd, textio::trim_right(values.default_dir))) {
    toolkit.wmessagebox(platform::kButtonsOk, platform::kIconStop, 1,
                        "The user folder in the registry holds characters that the command "
                        "interpreter would act on, so fibrecmd.bat was not written.",
                        kCaption);
    return false;
  }
  const std::string path = fibrecmd_path(values);
  std::string bytes;
  // Batch files use CR LF line ends, which the records leave out. The whole file is gathered first
  // so that replace_file gets it in one piece.
  for (const auto& record : fibrecmd_records(values)) bytes += record + "\r\n";
  if (const int error = replace_file(path, bytes); error != 0) {
    toolkit.wmessagebox(
        platform::kButtonsOk, platform::kIconStop, 1,
        textio::with_reason("Input/output error: " + path + " could not be written.",
                            textio::system_reason(error)),
        kCaption);
    return false;
  }
  return true;
}

}  // namespace

std::string information_text() {
  std::string text(textio::trim_right(kInformationFirst));
  text += textio::trim_right(kInformationSecond);
  text += "\r\n";
  return text;
}

// With the installation folder C:\Brelm the fourth record is CMD /S /K "PATH=%PATH%;C:\Brelm". /S
// makes cmd.exe strip just the outer quotes, and /K keeps the new prompt open with the longer
// PATH. ECHO ON is reached only after that inner prompt is closed.
std::vector<std::string> fibrecmd_records(const SetupValues& values) {
  const std::string folder(textio::trim_right(installation_folder(values)));
  return {
      "",
      "ECHO OFF",
      "CD " + std::string(textio::trim_right(values.default_dir)),
      "CMD /S /K \"PATH=%PATH%;" + folder + "\"",
      "ECHO ON",
      "",
  };
}

// The stored folder is cut to kSetupTextLength characters before use. C:\Brelm becomes
// C:/Brelm/fibrecmd.bat; an empty folder would give /fibrecmd.bat, so write_fibrecmd tests for
// that before it calls this.
std::string fibrecmd_path(const SetupValues& values) {
  std::string folder = installation_folder(values).substr(0, kSetupTextLength);
  // The folder was stored by the installation script and may use either separator.
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  return folder + "/fibrecmd.bat";
}

std::optional<std::string> install_script_command(Interpreter interpreter,
                                                  std::string_view program_folder) {
  // The cmd.exe command is a constant and needs no check of characters. The other form, used for
  // every other interpreter, puts the program's folder inside quotes, so the full path is tested
  // first.
  if (interpreter == Interpreter::cmd) return std::string(kInstallScriptCommand);
  const std::string script = std::string(program_folder) + "/" + std::string(kInstallScript);
  if (!safe_in_quotes(interpreter, script)) return std::nullopt;
  return "sh \"" + script + "\" Install";
}

void processbutton(platform::SetupToolkit& toolkit, int button, bool& done,
                   std::string_view program_folder) {
  if (button == platform::kCancelButton || button == kExitButton) {
    done = true;
    return;
  }
  // Other button ids are ignored and leave the dialog open.
  if (button != kInstallButton) return;
  toolkit.wdialogselect(kDialog);
  const auto command = install_script_command(current_interpreter(), program_folder);
  if (!command) {
    toolkit.wmessagebox(platform::kButtonsOk, platform::kIconStop, 1,
                        "The program's folder " + std::string(program_folder) +
                            " holds characters that the command interpreter would act on, so "
                            "the installation script was not run.",
                        kCaption);
    return;
  }
  // A failed script installed nothing: no thanks, no batch file, and the user may try
  // again.
  if (!run_checked_step(toolkit, kCaption, "The installation script subinstall.bat", *command)) {
    return;
  }
  toolkit.wmessagebox(platform::kButtonsOk, platform::kIconInformation, 1, kThanks, kCaption);
  toolkit.wdialogselect(kDialog);
  // Read only now, because the script is what makes the registry key; values read before it ran
  // could miss the folder.
  const SetupValues values = read_setup_values();
  // The script has not made the key: the user may try again.
  if (!values.key_opened) return;
  // The result is not needed: a failure has already shown its box, and the script's installation
  // stands, so the dialog closes either way.
  write_fibrecmd(toolkit, values);
  done = true;
}

void run(platform::SetupToolkit& toolkit, std::string_view program_folder) {
  // program_folder is captured as a view, so the caller's text must live until the loop ends.
  run_program(
      toolkit, kDialog,
      [&toolkit, program_folder](int button, bool& done) {
        processbutton(toolkit, button, done, program_folder);
      },
      [&toolkit] { toolkit.wdialogputstring(kInformationEdit, information_text()); });
}

}  // namespace setup::installer
