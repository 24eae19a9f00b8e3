/*
 * Plays a setup dialog from memory. wdialogload builds a model from the program's template,
 * wdialogputstring changes texts in it and control_text reads them back, while wmessage hands out
 * scripted messages in the order they were queued. Calls are logged before their work is done, so
 * a load that fails still leaves its line.
 */
#include "platform/memory_setup_toolkit.h"

#include "platform/dialog.h"

namespace platform {

MemorySetupToolkit::MemorySetupToolkit(resources::Program program, MessageBoxes& boxes)
    : SetupToolkit(boxes), program_(program) {}

void MemorySetupToolkit::winitialise() {
  calls.push_back("winitialise");
}

void MemorySetupToolkit::windowopen2(int flags) {
  calls.push_back("windowopen2 " + std::to_string(flags));
}

bool MemorySetupToolkit::wdialogload(int dialog_id) {
  calls.push_back("wdialogload " + std::to_string(dialog_id));
  const resources::DialogTemplate* source = resources::find_dialog_template(program_, dialog_id);
  // A failed load leaves the model of an earlier load in place, and control_text goes on reading
  // from it.
  if (source == nullptr) return false;
  dialog_ = build_dialog_model(*source);
  return true;
}

void MemorySetupToolkit::wdialogshow(int x, int y, int initial_field, int type) {
  calls.push_back("wdialogshow " + std::to_string(x) + " " + std::to_string(y) + " " +
                  std::to_string(initial_field) + " " + std::to_string(type));
  shown = dialog_.has_value();
}

void MemorySetupToolkit::wdialogselect(int dialog_id) {
  calls.push_back("wdialogselect " + std::to_string(dialog_id));
}

void MemorySetupToolkit::wdialogputstring(int control_id, std::string_view text) {
  calls.push_back("wdialogputstring " + std::to_string(control_id) + " " + std::string(text));
  if (dialog_) model_set_text(*dialog_, control_id, text, kIndexValue);
}

void MemorySetupToolkit::wmessage(int& type, MessageRecord& record) {
  calls.push_back("wmessage");
  // Taken as a copy because pop_front destroys the queue's element. An empty queue stays empty, so
  // further calls give the cancel button again.
  const ScriptedMessage next =
      messages.empty() ? ScriptedMessage{kMessagePushButton, kCancelButton} : messages.front();
  if (!messages.empty()) messages.pop_front();
  type = next.type;
  record.value1 = next.value1;
}

void MemorySetupToolkit::windowclose() {
  calls.push_back("windowclose");
  closed = true;
  shown = false;
}

std::optional<std::string> MemorySetupToolkit::control_text(int control_id) const {
  std::string text;
  // An empty string is thus a control whose text is blank, never a failed lookup.
  if (!dialog_ || !model_get_text(*dialog_, control_id, text, kIndexValue)) return std::nullopt;
  return text;
}

}  // namespace platform
