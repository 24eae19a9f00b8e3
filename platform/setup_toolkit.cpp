/*
 * Translates the numeric codes of the setup programs into a message box request and keeps the
 * answer as a code, which winfodialog reports until the next box replaces it.
 */
#include "platform/setup_toolkit.h"

namespace platform {

namespace {

Icon icon_of(int code) {
  switch (code) {
    case kIconStop:
      return Icon::error;
    case kIconExclamation:
      return Icon::exclamation;
    case kIconInformation:
      return Icon::information;
    default:
      return Icon::none;
  }
}

}  // namespace

void SetupToolkit::wmessagebox(int buttons, int icon, int default_button, std::string_view text,
                               std::string_view caption) {
  MessageBoxRequest request;
  request.text = text;
  request.caption = caption;
  request.buttons = buttons == kButtonsYesNo ? Buttons::yes_no : Buttons::ok;
  request.icon = icon_of(icon);
  request.default_button = default_button;
  // Only Answer::no gives 2; any other answer gives 1, so OK and Yes look the same to the caller.
  last_button_ = boxes_.show(request) == Answer::no ? kAnswerNo : kAnswerYesOrOk;
}

int SetupToolkit::winfodialog(int code) const {
  return code == kInfoLastMessageBoxButton ? last_button_ : 0;
}

}  // namespace platform
