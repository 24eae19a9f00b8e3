// One step of the setup programs that runs a command and stops when it fails: a
// script's failure must never be reported as success.
#pragma once

#include <string>
#include <string_view>

#include "platform/setup_toolkit.h"

namespace setup {

// The stop box's text: the step, its exit status, and the command's last error line
// on a line of its own when it wrote one.
std::string step_failure_text(std::string_view step, int status, std::string_view error_line);

// Runs command; when its status is not 0, shows the stop box under caption and
// returns false.
bool run_checked_step(platform::SetupToolkit& toolkit, std::string_view caption,
                      std::string_view step, std::string_view command);

}  // namespace setup
