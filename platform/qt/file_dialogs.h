// The open-file and save-file dialogs over QFileDialog (Qt's own dialog, which also
// works without a desktop), modal, without an owner window, on the main thread.
#pragma once

#include "platform/file_dialogs.h"

namespace platform::qt {

class QtFileDialogs final : public FileDialogs {
 public:
  std::optional<std::string> open_file(const FileDialogRequest& request) override;
  std::optional<std::string> save_file(const FileDialogRequest& request) override;
};

}  // namespace platform::qt
