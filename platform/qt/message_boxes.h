// Message boxes over QMessageBox: modal, without an owner window, shown on the main
// thread whichever thread asks.
#pragma once

#include "platform/message_box.h"

namespace platform::qt {

class QtMessageBoxes final : public MessageBoxes {
 public:
  Answer show(const MessageBoxRequest& request) override;
};

}  // namespace platform::qt
