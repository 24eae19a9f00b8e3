/*
 * Decides how text may enter a command line and whether a folder may be removed.
 * current_interpreter picks the rules from COMSPEC, the character checks apply them to quoted or
 * unquoted text, and folder_removal_command builds the command without checking anything itself.
 * Callers therefore need removal_refusal first: it tests the name as text, then the folder on
 * disk, and returns the reason for the first test that objects, or nullopt. The disk tests work on
 * the canonical path, so that symbolic links do not hide which folder is meant.
 */
#include "setup/interpreter.h"

#include "platform/process.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace setup {

namespace {

namespace fs = std::filesystem;

// Percent is in this set because cmd.exe expands variables even inside quotes.
constexpr std::string_view kCmdMetacharacters = "&|<>^%";
// The characters that a POSIX shell still acts on between double quotes, besides the quote itself.
constexpr std::string_view kShellMetacharacters = "`$\\";

std::string lower(std::string_view text) {
  std::string out(text);
  // The cast matters: std::tolower is undefined for a negative value, which a plain char above 127
  // can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool holds_any(std::string_view text, std::string_view set) {
  return text.find_first_of(set) != std::string_view::npos;
}

std::optional<fs::path> home_folder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr || entry->pw_dir == nullptr) return std::nullopt;
    home = entry->pw_dir;
  }
  // Made canonical because holds_or_is compares it with a canonical folder, part by part.
  std::error_code error;
  fs::path path = fs::canonical(home, error);
  if (error) return std::nullopt;
  return path;
}

// Whether outer is inner or a folder above it; both canonical.
bool holds_or_is(const fs::path& outer, const fs::path& inner) {
  auto o = outer.begin();
  auto i = inner.begin();
  // Whole components are compared, not characters, so /home/al does not count as holding
  // /home/alice. Running out of inner first means that outer lies deeper.
  for (; o != outer.end(); ++o, ++i) {
    if (i == inner.end() || *o != *i) return false;
  }
  return true;
}

// "x/.." names another folder than the one the user was asked about.
bool has_dot_component(std::string_view folder) {
  std::size_t start = 0;
  while (start <= folder.size()) {
    // Without a further separator the part runs to the end of the text, and the next start lies
    // beyond it, which ends the loop. For a/.. the parts are "a" and "..".
    const std::size_t end = std::min(folder.find_first_of("/\\", start), folder.size());
    const std::string_view part = folder.substr(start, end - start);
    if (part == "." || part == "..") return true;
    start = end + 1;
  }
  return false;
}

// A mounted file system's root sits on another device than its parent.
bool is_mount_point(const fs::path& canonical) {
  struct stat self {};
  struct stat parent {};
  if (stat(canonical.c_str(), &self) != 0) return false;
  if (stat(canonical.parent_path().c_str(), &parent) != 0) return false;
  return self.st_dev != parent.st_dev;
}

// /bin, /etc, /lib64, ... themselves; their subfolders are judged like any other.
bool is_system_folder(const fs::path& path) {
  static constexpr std::array<std::string_view, 17> kFolders = {
      "bin",  "boot", "dev",  "etc", "home", "media", "mnt", "opt", "proc",
      "root", "run",  "sbin", "srv", "sys",  "tmp",   "usr", "var"};
  // The root counts as one component: /usr has two and may match, /usr/local has three and does
  // not.
  if (path.root_path() != "/" || std::distance(path.begin(), path.end()) != 2) return false;
  const std::string name = path.filename().string();
  return name.starts_with("lib") ||
         std::find(kFolders.begin(), kFolders.end(), name) != kFolders.end();
}

bool owned_by_caller(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && info.st_uid == geteuid();
}

std::string read_mountinfo() {
  std::ifstream in("/proc/self/mountinfo", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The kernel writes blank, tab, line feed and backslash in a mount point as \ooo.
std::string unescape_mount_point(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const std::string_view digits = field.substr(i + 1, 3);
    // An escape needs a backslash and three octal digits; anything else is copied as it is. \040
    // gives 0 * 64 + 4 * 8 + 0 = 32, a blank. The loop's own step then passes the backslash, and i
    // += 3 the digits.
    if (field[i] == '\\' && digits.size() == 3 &&
        digits.find_first_not_of("01234567") == std::string_view::npos) {
      out.push_back(
          static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0')));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

}  // namespace

Interpreter current_interpreter() {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec == nullptr || *comspec == '\0') return Interpreter::posix_shell;
  std::string_view name(comspec);
  const auto slash = name.find_last_of("/\\");
  // Leaves the bare program name: C:\Windows\System32\CMD.EXE becomes CMD.EXE, and lower makes it
  // match.
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const std::string base = lower(name);
  if (base == "cmd.exe" || base == "cmd") return Interpreter::cmd;
  return platform::names_posix_shell(base) ? Interpreter::posix_shell : Interpreter::other;
}

std::string folder_removal_command(Interpreter interpreter, std::string_view folder) {
  const std::string quoted = "\"" + std::string(folder) + "\"";
  if (interpreter == Interpreter::cmd) return "rmdir /S /Q " + quoted;
  // "--" keeps a folder name that starts with "-" from being read as options;
  // --one-file-system keeps rm out of file systems mounted inside the folder.
  return "rm -r -f --one-file-system -- " + quoted;
}

bool safe_in_quotes(Interpreter interpreter, std::string_view text) {
  if (holds_any(text, "\"\r\n") || text.find('\0') != std::string_view::npos) return false;
  // Both tests are written with != so that Interpreter::other, whose rules are not known, has to
  // pass the sets of both interpreters.
  if (interpreter != Interpreter::posix_shell && holds_any(text, kCmdMetacharacters)) return false;
  if (interpreter != Interpreter::cmd && holds_any(text, kShellMetacharacters)) return false;
  return true;
}

bool safe_unquoted(Interpreter interpreter, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // This is a list of what is allowed, so a character nobody thought of is refused. Bytes above
    // 127 pass, which lets the parts of UTF-8 letters through.
    if (std::isalnum(byte) || byte > 127) continue;
    if (std::string_view(" ._-/:,+=@").find(c) != std::string_view::npos) continue;
    if (interpreter == Interpreter::cmd &&
        std::string_view("\\()").find(c) != std::string_view::npos) {
      continue;
    }
    return false;
  }
  return true;
}

bool safe_installed_value(Interpreter interpreter, std::string_view installed_raw) {
  // One enclosing pair of quotes is taken off. The size test keeps a lone quote from counting as
  // both ends, and any quote left inside is refused by safe_unquoted.
  if (installed_raw.size() >= 2 && installed_raw.front() == '"' && installed_raw.back() == '"') {
    installed_raw = installed_raw.substr(1, installed_raw.size() - 2);
  }
  return safe_unquoted(interpreter, installed_raw);
}

bool mount_inside(const std::filesystem::path& folder, std::string_view mountinfo) {
  while (!mountinfo.empty()) {
    const std::size_t end = std::min(mountinfo.find('\n'), mountinfo.size());
    std::string_view line = mountinfo.substr(0, end);
    mountinfo.remove_prefix(std::min(end + 1, mountinfo.size()));
    // Fields: mount id, parent id, device, root, mount point, ...
    for (int field = 0; field < 4; ++field) {
      // A line with too few fields is used up here, which leaves an empty mount point that the
      // test below skips.
      const std::size_t blank = line.find(' ');
      line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
    }
    const fs::path mount_point(unescape_mount_point(line.substr(0, line.find(' '))));
    if (!mount_point.empty() && holds_or_is(folder, mount_point)) return true;
  }
  return false;
}

std::optional<std::string> removal_refusal(Interpreter interpreter, std::string_view folder) {
  if (folder.find_first_not_of(" \t") == std::string_view::npos) {
    return "The folder name is empty.";
  }
  if (!safe_in_quotes(interpreter, folder)) {
    return "The folder name holds characters that the command interpreter would act on.";
  }
  if (has_dot_component(folder)) return "The folder name holds a . or .. part.";
  std::error_code error;
  const fs::path path(folder);
  if (!fs::is_directory(path, error) || error) return "The folder does not exist.";
  const fs::path canonical = fs::canonical(path, error);
  if (error) return "The folder does not exist.";
  // Both forms are needed: where /bin is a link to /usr/bin, the canonical path has three
  // components and would not match, while the path as given does. The canonical form in turn
  // catches a link that leads to a system folder.
  if (is_system_folder(fs::absolute(path).lexically_normal()) || is_system_folder(canonical)) {
    return "The folder is one of the system's own folders.";
  }
  if (canonical == canonical.root_path() || is_mount_point(canonical)) {
    return "The folder is the root of a file system.";
  }
  // Also refuses folders above the home folder, since removing one would take the home folder with
  // it.
  if (const auto home = home_folder(); home && holds_or_is(canonical, *home)) {
    return "The folder is your home folder or holds it.";
  }
  if (!owned_by_caller(canonical)) return "The folder belongs to another user.";
  // rm's --one-file-system does not see a bind mount of the same file system.
  if (mount_inside(canonical, read_mountinfo())) {
    return "Another file system is mounted inside the folder.";
  }
  return std::nullopt;
}

}  // namespace setup
