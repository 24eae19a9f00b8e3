// The open-file and save-file dialogs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One entry of the filter list: a name and its patterns separated by ";", such as
// "Bessel files" with "*b.dat;*.bcf;*.fbb".
struct FileFilter {
  std::string name;
  std::string patterns;
};

struct FileDialogRequest {
  std::vector<FileFilter> filters;
  // 1-based entry selected at first; 0 selects the first entry too.
  int filter_index = 1;
  // The caller's name buffer: the dialog starts with it (empty: no name), so a caller
  // that stores each choice back starts the next dialog with it.
  std::string initial_name;
  // The folder the dialog opens in; empty: the folder of initial_name when it names
  // one, else the dialog's own choice. Set, it wins over initial_name's folder, whose
  // file name alone is then offered.
  std::string initial_folder;
  std::string title;  // empty: the standard title
  bool file_must_exist = false;
  bool prompt_overwrite = false;
  // The dialog never changes this process's current folder; the flag is kept so that
  // callers state what they rely on.
  bool no_change_dir = false;
};

// Implemented over Qt and as a scripted double for the tests. Each returns the chosen
// path, or nothing when the user cancels.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual std::optional<std::string> open_file(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> save_file(const FileDialogRequest& request) = 0;
};

}  // namespace platform
