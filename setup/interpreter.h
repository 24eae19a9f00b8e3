// The command interpreter that COMSPEC names, and what may safely be handed to it.
// Folder names come from the key file, which anybody able to write it controls; a
// character the interpreter acts on inside double quotes would run their command.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace setup {

// cmd: COMSPEC names cmd.exe. posix_shell: COMSPEC is unset or names sh, bash, dash
// and their kin. other: any other program, treated as a POSIX shell for its commands
// and refused every character either of the two acts on.
enum class Interpreter { cmd, posix_shell, other };

Interpreter current_interpreter();

// The command that removes folder and everything in it, the folder quoted as one
// argument.
std::string folder_removal_command(Interpreter interpreter, std::string_view folder);

// Whether text can stand between double quotes in a command line of the interpreter
// as plain characters: no double quote, no line end and none of the characters the
// interpreter acts on there (cmd: & | < > ^ %, sh: ` $ \).
bool safe_in_quotes(Interpreter interpreter, std::string_view text);

// Whether text can stand outside any quotes in a command line of the interpreter:
// letters, digits, blanks, bytes above 127 and . _ - / : , + = @ only, and for cmd
// also \ ( ).
bool safe_unquoted(Interpreter interpreter, std::string_view text);

// Whether the "Installed" data may enter the uninstaller's commands: empty, or a
// folder safe outside quotes, bare or enclosed in one pair of double quotes.
bool safe_installed_value(Interpreter interpreter, std::string_view installed_raw);

// Whether the lines of /proc/self/mountinfo name a mount point at folder or below it
// (folder canonical).
bool mount_inside(const std::filesystem::path& folder, std::string_view mountinfo);

// Why the folder must not be removed, or nullopt when it may be: blank, not safe in
// quotes, holding a . or .. part, not an existing directory, a file-system root (or
// mount point), a top-level system folder (/usr, /etc, /lib64, ...), the home folder
// or a folder above it, a folder the caller does not own, or one with a file system
// mounted inside it.
std::optional<std::string> removal_refusal(Interpreter interpreter, std::string_view folder);

}  // namespace setup
