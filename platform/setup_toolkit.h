// The window and dialog toolkit of the setup programs: one dialog of the program's
// resources, a hidden root window, a blocking message wait and modal message boxes.
// Implemented over Qt for the programs and in memory for the tests.
#pragma once

#include <string_view>

#include "platform/message_box.h"

namespace platform {

// Flags of windowopen2 that keep the root window hidden.
inline constexpr int kRootWindowHidden = 128;
// wdialogshow types and position.
inline constexpr int kDialogModeless = 2;
inline constexpr int kDialogCentred = -1;

// Message types of wmessage.
inline constexpr int kMessageNone = 0;
inline constexpr int kMessagePushButton = 3;
// The identifier that Escape and the close box deliver as a push button.
inline constexpr int kCancelButton = 2;

// wmessagebox codes.
inline constexpr int kButtonsOk = 0;
inline constexpr int kButtonsYesNo = 3;
inline constexpr int kIconStop = 1;
inline constexpr int kIconExclamation = 3;
inline constexpr int kIconInformation = 4;

// winfodialog code for the button that closed the last message box, and its answers.
inline constexpr int kInfoLastMessageBoxButton = 4;
inline constexpr int kAnswerYesOrOk = 1;
inline constexpr int kAnswerNo = 2;

// What a message carries beyond its type; for a push button value1 is its identifier.
struct MessageRecord {
  int value1 = 0;
};

class SetupToolkit {
 public:
  // Message boxes are shown through boxes, which must outlive the toolkit.
  explicit SetupToolkit(MessageBoxes& boxes) : boxes_(boxes) {}
  virtual ~SetupToolkit() = default;

  virtual void winitialise() = 0;
  virtual void windowopen2(int flags) = 0;
  // False when the program has no dialog of that id.
  virtual bool wdialogload(int dialog_id) = 0;
  virtual void wdialogshow(int x, int y, int initial_field, int type) = 0;
  virtual void wdialogselect(int dialog_id) = 0;
  virtual void wdialogputstring(int control_id, std::string_view text) = 0;
  // Waits for the next message.
  virtual void wmessage(int& type, MessageRecord& record) = 0;
  virtual void windowclose() = 0;

  // Modal; an unknown button code shows OK, an unknown icon none.
  void wmessagebox(int buttons, int icon, int default_button, std::string_view text,
                   std::string_view caption);
  // Code 4: the button that closed the last message box; 0 for other codes or before
  // any box.
  int winfodialog(int code) const;

 private:
  MessageBoxes& boxes_;
  int last_button_ = 0;
};

}  // namespace platform
