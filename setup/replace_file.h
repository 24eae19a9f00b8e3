// Writing a file that somebody else may have planted a link at.
#pragma once

#include <string>
#include <string_view>

namespace setup {

// Writes bytes to a new file beside path and renames it to path, so that a symbolic
// link at path is replaced, never followed, and no half-written file is left. Returns
// 0, or the errno value of the step that failed; path is then as it was.
int replace_file(const std::string& path, std::string_view bytes);

}  // namespace setup
