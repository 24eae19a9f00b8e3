// The setup toolkit without windows, for tests of the setup programs: it keeps the
// loaded dialog's control texts, logs every call in the order made and answers
// wmessage from a queue of scripted messages. With the queue empty it delivers the
// close box (push button 2), so a program under test always comes to an end.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_model.h"
#include "platform/setup_toolkit.h"
#include "resources/dialog_template.h"

namespace platform {

struct ScriptedMessage {
  int type = kMessagePushButton;
  int value1 = 0;
};

class MemorySetupToolkit final : public SetupToolkit {
 public:
  MemorySetupToolkit(resources::Program program, MessageBoxes& boxes);

  void winitialise() override;
  void windowopen2(int flags) override;
  bool wdialogload(int dialog_id) override;
  void wdialogshow(int x, int y, int initial_field, int type) override;
  void wdialogselect(int dialog_id) override;
  void wdialogputstring(int control_id, std::string_view text) override;
  void wmessage(int& type, MessageRecord& record) override;
  void windowclose() override;

  // A push of the button with that identifier, as the user would make it.
  void push_button(int button_id) { messages.push_back({kMessagePushButton, button_id}); }

  // The text of a control of the loaded dialog; nullopt when there is none.
  std::optional<std::string> control_text(int control_id) const;

  std::deque<ScriptedMessage> messages;
  // One line per call: the operation and its arguments, e.g. "wdialogshow -1 -1 0 2"
  // or "wdialogputstring 1003 Uninstalling ...".
  std::vector<std::string> calls;
  bool shown = false;
  bool closed = false;

 private:
  resources::Program program_;
  std::optional<DialogModel> dialog_;
};

}  // namespace platform
