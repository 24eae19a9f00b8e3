/*
 * Both dialog kinds go through answer, which records the request and takes the next entry from one
 * shared queue, so answers must be queued in call order.
 */
#include "platform/scripted_file_dialogs.h"

namespace platform {

std::optional<std::string> ScriptedFileDialogs::answer(Kind kind,
                                                       const FileDialogRequest& request) {
  requests.push_back({kind, request});
  if (answers.empty()) return std::nullopt;
  // Copied before pop_front destroys the entry.
  auto result = answers.front();
  answers.pop_front();
  return result;
}

std::optional<std::string> ScriptedFileDialogs::open_file(const FileDialogRequest& request) {
  return answer(Kind::open, request);
}

std::optional<std::string> ScriptedFileDialogs::save_file(const FileDialogRequest& request) {
  return answer(Kind::save, request);
}

}  // namespace platform
