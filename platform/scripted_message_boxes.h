// Message boxes for the tests: every request is recorded and answered from a queue,
// so nothing blocks. With the queue empty, an OK box answers OK and a Yes/No box No.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace platform {

struct RecordedMessageBox {
  std::string text;
  std::string caption;
  Buttons buttons = Buttons::ok;
  Icon icon = Icon::none;
  int default_button = 1;
};

class ScriptedMessageBoxes final : public MessageBoxes {
 public:
  Answer show(const MessageBoxRequest& request) override;

  std::deque<Answer> answers;
  std::vector<RecordedMessageBox> requests;
};

}  // namespace platform
