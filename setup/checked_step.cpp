/*
 * Runs one command of a setup program and turns its exit status into true or a stop box with
 * false. Status 2 with the error line "no such file" gives "<step> failed with exit status 2." and
 * that line beneath it.
 */
#include "setup/checked_step.h"

#include "setup/setup_values.h"

namespace setup {

std::string step_failure_text(std::string_view step, int status, std::string_view error_line) {
  std::string text = std::string(step) + " failed with exit status " + std::to_string(status) + ".";
  if (!error_line.empty()) text += "\n" + std::string(error_line);
  return text;
}

bool run_checked_step(platform::SetupToolkit& toolkit, std::string_view caption,
                      std::string_view step, std::string_view command) {
  std::string error_line;
  const int status = run_command_line(command, &error_line);
  if (status == 0) return true;
  toolkit.wmessagebox(platform::kButtonsOk, platform::kIconStop, 1,
                      step_failure_text(step, status, error_line), caption);
  return false;
}

}  // namespace setup
