/*
 * Checks the rules by which the setup code picks a command interpreter and decides what text may
 * enter its command line. The tests are tables of inputs with expected answers and do not depend
 * on one another. The first one changes COMSPEC for the whole process and puts it back at its end,
 * and no command is run.
 */
#include "setup/interpreter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace setup {
namespace {

TEST(CurrentInterpreter, FollowsTheNameThatComspecGives) {
  const char* old = std::getenv("COMSPEC");
  // Copied at once, because the pointer from getenv may no longer be valid after the setenv calls
  // below.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  struct Case {
    const char* comspec;  // nullptr: unset
    Interpreter expected;
  };
  // Only the last path component counts, after either kind of slash and without regard to case:
  // /opt/wine/CMD.EXE is cmd, but /bin/cmd.exe.sh is other. Unset and empty both mean the POSIX
  // shell.
  const Case cases[] = {
      {nullptr, Interpreter::posix_shell},
      {"", Interpreter::posix_shell},
      {"C:\\WINDOWS\\system32\\cmd.exe", Interpreter::cmd},
      {"/opt/wine/CMD.EXE", Interpreter::cmd},
      {"/bin/sh", Interpreter::posix_shell},
      {"/usr/bin/bash", Interpreter::posix_shell},
      {"dash", Interpreter::posix_shell},
      {"/usr/bin/python3", Interpreter::other},
      {"/bin/cmd.exe.sh", Interpreter::other},
  };
  for (const auto& c : cases) {
    if (c.comspec) {
      setenv("COMSPEC", c.comspec, 1);
    } else {
      unsetenv("COMSPEC");
    }
    EXPECT_EQ(current_interpreter(), c.expected) << (c.comspec ? c.comspec : "unset");
  }
  // A variable that was unset is unset again, not left as an empty string.
  if (saved) {
    setenv("COMSPEC", saved->c_str(), 1);
  } else {
    unsetenv("COMSPEC");
  }
}

TEST(FolderRemovalCommand, QuotesTheFolderAsOneArgument) {
  EXPECT_EQ(folder_removal_command(Interpreter::cmd, "C:\\My Brelm Vesk Files"),
            "rmdir /S /Q \"C:\\My Brelm Vesk Files\"");
  // The -- ends the options, so a folder whose name begins with a dash is still taken as a folder.
  EXPECT_EQ(folder_removal_command(Interpreter::posix_shell, "-My Files"),
            "rm -r -f --one-file-system -- \"-My Files\"");
  EXPECT_EQ(folder_removal_command(Interpreter::other, "/home/u/My Files"),
            "rm -r -f --one-file-system -- \"/home/u/My Files\"");
}

TEST(SafeText, EachInterpreterRefusesWhatItActsOn) {
  struct Case {
    std::string_view text;
    bool cmd_quoted, sh_quoted, other_quoted, cmd_bare, sh_bare;
  };
  // In each row, other accepts in quotes just what both cmd and the POSIX shell accept: a&b fails
  // for cmd and a$b for the shell, so other refuses both. Spaces pass even in the unquoted
  // columns.
  const Case cases[] = {
      {"C:\\Program Files (x86)\\Brelm", true, false, false, true, false},
      {"/home/u/My Brelm-Vesk_Files.2,x+y=z@w", true, true, true, true, true},
      {"/home/u/Müller", true, true, true, true, true},
      {"a&b", false, true, false, false, false},
      {"a%b", false, true, false, false, false},
      {"a$b", true, false, false, false, false},
      {"a`b", true, false, false, false, false},
      {"a;b", true, true, true, false, false},
      {"a*b", true, true, true, false, false},
      {"a'b", true, true, true, false, false},
      {"a\"b", false, false, false, false, false},
      {"a\nb", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(safe_in_quotes(Interpreter::cmd, c.text), c.cmd_quoted);
    EXPECT_EQ(safe_in_quotes(Interpreter::posix_shell, c.text), c.sh_quoted);
    EXPECT_EQ(safe_in_quotes(Interpreter::other, c.text), c.other_quoted);
    EXPECT_EQ(safe_unquoted(Interpreter::cmd, c.text), c.cmd_bare);
    EXPECT_EQ(safe_unquoted(Interpreter::posix_shell, c.text), c.sh_bare);
  }
}

TEST(SafeInstalledValue, OnlyOnePairOfEnclosingQuotes) {
  EXPECT_TRUE(safe_installed_value(Interpreter::cmd, ""));
  EXPECT_TRUE(safe_installed_value(Interpreter::cmd, "\"C:\\Program Files\\Brelm\""));
  EXPECT_TRUE(safe_installed_value(Interpreter::cmd, "C:\\Brelm"));
  EXPECT_FALSE(safe_installed_value(Interpreter::cmd, "\"C:\\Brelm"));
  EXPECT_FALSE(safe_installed_value(Interpreter::cmd, "\"C:\\Brelm\" \"x\""));
  // A lone quote is both first and last character, yet it must not count as an enclosing pair.
  EXPECT_FALSE(safe_installed_value(Interpreter::cmd, "\""));
}

}  // namespace
}  // namespace setup
