// Running a command line, and process and thread priorities.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when the program's file name is that of a POSIX shell (sh, bash, dash, ash,
// ksh, mksh, zsh), whatever its folder.
bool names_posix_shell(std::string_view program);

// The interpreter and its arguments for a command text: COMSPEC, "/c" and the text when
// COMSPEC is set and not empty ("-c" when it names a POSIX shell, which would take
// "/c" for a script), else /bin/sh, "-c" and the text. The text stays one argument,
// so nothing parses it but the interpreter.
std::vector<std::string> command_interpreter_arguments(std::string_view text);

// Runs the command text through the interpreter at normal priority in the caller's
// current folder and waits for it to end. Returns its exit code (128 + the signal
// number when a signal ended it, 127 when the interpreter could not be started). With
// error_line, what the command writes to standard error is passed on to ours when it
// has ended, and its last non-empty line is stored there.
int run_command_line(std::string_view text, std::string* error_line = nullptr);

// Priorities of the calling thread, as nice values (a thread's nice value is its own
// on Linux):
//   lowest 10, below_normal 5, normal 0, above_normal -5, highest -10,
//   time_critical -20.
// A higher priority than the current one needs privileges; without them the change
// fails and the thread keeps its priority, which callers accept (false is returned).
enum class ThreadPriority { lowest, below_normal, normal, above_normal, highest, time_critical };

int nice_value(ThreadPriority priority);
bool set_thread_priority(ThreadPriority priority);
// The current nice value of the calling thread.
int thread_nice_value();
// The high priority class of the process, for the thread that asks: nice -10.
bool set_process_priority_high();

}  // namespace platform
