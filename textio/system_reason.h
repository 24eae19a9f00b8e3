// The system's own words for why a file could not be opened, read or written, for
// the messages that name the file: a user can act on "Permission denied" or "Is a
// directory" where "write error" alone leaves them guessing.
#pragma once

#include <string>
#include <string_view>

namespace textio {

// The text of an errno value ("Permission denied"); empty for 0.
std::string system_reason(int error_number);

// Why path names no file that can be opened: "No such file or directory", "Not a
// directory" (a part of it is a file), "Is a directory", ...; empty when the system
// names nothing wrong with it.
std::string path_reason(const std::string& path);

// The text, then the reason as a sentence of its own; the text alone without one.
std::string with_reason(std::string text, std::string_view reason);

}  // namespace textio
