/*
 * Records each request, then answers from the queue or with a fixed default.
 */
#include "platform/scripted_message_boxes.h"

namespace platform {

Answer ScriptedMessageBoxes::show(const MessageBoxRequest& request) {
  // The texts are copied, so a record outlives the caller's strings.
  requests.push_back({std::string(request.text), std::string(request.caption), request.buttons,
                      request.icon, request.default_button});
  if (!answers.empty()) {
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  return request.buttons == Buttons::yes_no ? Answer::no : Answer::ok;
}

}  // namespace platform
