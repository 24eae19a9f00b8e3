// Modal message boxes.
#pragma once

#include <string_view>

namespace platform {

enum class Buttons { ok, yes_no };
enum class Icon { none, error, exclamation, information };
enum class Answer { ok, yes, no };

struct MessageBoxRequest {
  std::string_view text;
  std::string_view caption;
  Buttons buttons = Buttons::ok;
  Icon icon = Icon::none;
  int default_button = 1;  // 1-based
};

// Implemented over Qt and as a scripted double for the tests (which records every
// request and answers from a queue, so nothing blocks).
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual Answer show(const MessageBoxRequest& request) = 0;
};

}  // namespace platform
