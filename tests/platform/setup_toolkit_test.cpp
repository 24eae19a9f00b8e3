/*
 * Checks the toolkit behaviour that needs no window system, using the in-memory toolkit. Numeric
 * message box codes must reach the boxes as a typed request, and the answer must come back as a
 * number through winfodialog. The second test scripts button messages in advance and reads them
 * back through wmessage, which is how programs are run without a user.
 */
#include "platform/setup_toolkit.h"

#include <gtest/gtest.h>

#include "platform/memory_setup_toolkit.h"
#include "platform/scripted_message_boxes.h"

namespace platform {
namespace {

TEST(SetupToolkitMessageBox, CodesBecomeTheRequestAndTheAnswerIsKept) {
  struct Case {
    int buttons, icon, default_button;
    Answer answer;
    Buttons expected_buttons;
    Icon expected_icon;
    int expected_info;
  };
  // Yes and ok share the number 1 and no is 2, so a caller needs the button set to tell yes from
  // ok. An icon code of 0 asks for a box without an icon.
  const Case cases[] = {
      {kButtonsOk, kIconInformation, 1, Answer::ok, Buttons::ok, Icon::information, 1},
      {kButtonsOk, kIconStop, 1, Answer::ok, Buttons::ok, Icon::error, 1},
      {kButtonsYesNo, kIconExclamation, 2, Answer::yes, Buttons::yes_no, Icon::exclamation, 1},
      {kButtonsYesNo, kIconExclamation, 2, Answer::no, Buttons::yes_no, Icon::exclamation, 2},
      {kButtonsOk, 0, 1, Answer::ok, Buttons::ok, Icon::none, 1},
  };
  for (const auto& c : cases) {
    ScriptedMessageBoxes boxes;
    boxes.answers = {c.answer};
    MemorySetupToolkit kit(resources::Program::uninstall, boxes);
    // Before the first box the query gives 0, a value that no answer in the table uses.
    EXPECT_EQ(kit.winfodialog(kInfoLastMessageBoxButton), 0);
    kit.wmessagebox(c.buttons, c.icon, c.default_button, "text\nline", "caption");
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, "text\nline");
    EXPECT_EQ(boxes.requests[0].caption, "caption");
    EXPECT_EQ(boxes.requests[0].buttons, c.expected_buttons);
    EXPECT_EQ(boxes.requests[0].icon, c.expected_icon);
    EXPECT_EQ(boxes.requests[0].default_button, c.default_button);
    EXPECT_EQ(kit.winfodialog(kInfoLastMessageBoxButton), c.expected_info);
    // A different query code still gives 0 after a box was answered.
    EXPECT_EQ(kit.winfodialog(3), 0);
  }
}

TEST(MemorySetupToolkit, KeepsControlTextsAndEndsWithTheCloseBoxWhenTheScriptRunsOut) {
  ScriptedMessageBoxes boxes;
  MemorySetupToolkit kit(resources::Program::uninstall, boxes);
  EXPECT_FALSE(kit.wdialogload(102));
  ASSERT_TRUE(kit.wdialogload(101));
  EXPECT_EQ(kit.control_text(1002), "Uninstall");
  kit.wdialogputstring(1003, "Uninstalling x");
  EXPECT_EQ(kit.control_text(1003), "Uninstalling x");
  EXPECT_EQ(kit.control_text(4711), std::nullopt);

  kit.push_button(1002);
  int type = 0;
  MessageRecord record;
  kit.wmessage(type, record);
  EXPECT_EQ(type, kMessagePushButton);
  EXPECT_EQ(record.value1, 1002);
  // The script held one message, so this second wait gets the cancel identifier. That ends a
  // program's message loop which would otherwise wait forever.
  kit.wmessage(type, record);
  EXPECT_EQ(type, kMessagePushButton);
  EXPECT_EQ(record.value1, kCancelButton);
}

}  // namespace
}  // namespace platform
