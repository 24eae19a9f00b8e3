// File dialogs for the tests: every request is recorded and answered from a queue
// (a path, or nothing for a cancel); with the queue empty the dialog is cancelled.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"

namespace platform {

class ScriptedFileDialogs final : public FileDialogs {
 public:
  enum class Kind { open, save };
  struct Recorded {
    Kind kind;
    FileDialogRequest request;
  };

  std::optional<std::string> open_file(const FileDialogRequest& request) override;
  std::optional<std::string> save_file(const FileDialogRequest& request) override;

  std::deque<std::optional<std::string>> answers;
  std::vector<Recorded> requests;

 private:
  std::optional<std::string> answer(Kind kind, const FileDialogRequest& request);
};

}  // namespace platform
