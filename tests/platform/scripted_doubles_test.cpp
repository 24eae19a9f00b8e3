/*
 * Checks the two test doubles that stand for the user in message boxes and file dialogs. Each call
 * stores its request and takes the next answer from a queue filled beforehand. Once the queue is
 * empty, a message box falls back on its default button and a file dialog counts as cancelled.
 */
#include <gtest/gtest.h>

#include "platform/scripted_file_dialogs.h"
#include "platform/scripted_message_boxes.h"

namespace platform {
namespace {

TEST(ScriptedMessageBoxes, RecordsEveryRequestAndAnswersFromTheQueueThenByDefault) {
  ScriptedMessageBoxes boxes;
  boxes.answers = {Answer::yes};
  std::string text = "Remove it?";
  EXPECT_EQ(boxes.show({text, "Uninstall:", Buttons::yes_no, Icon::exclamation, 2}), Answer::yes);
  text = "changed after the call";  // the record keeps its own copy
  // The one queued answer is used up, so default button 2 of a yes/no box decides and gives no.
  // The box below has a single button and gives ok.
  EXPECT_EQ(boxes.show({"again?", "Uninstall:", Buttons::yes_no, Icon::exclamation, 2}),
            Answer::no);
  EXPECT_EQ(boxes.show({"Done", "Note", Buttons::ok, Icon::information, 1}), Answer::ok);
  ASSERT_EQ(boxes.requests.size(), 3u);
  EXPECT_EQ(boxes.requests[0].text, "Remove it?");
  EXPECT_EQ(boxes.requests[0].caption, "Uninstall:");
  EXPECT_EQ(boxes.requests[0].icon, Icon::exclamation);
  EXPECT_EQ(boxes.requests[0].default_button, 2);
  EXPECT_EQ(boxes.requests[2].buttons, Buttons::ok);
}

TEST(ScriptedFileDialogs, AnswersInOrderAndCancelsWhenTheQueueIsEmpty) {
  ScriptedFileDialogs dialogs;
  dialogs.answers = {std::string("/data/modeb.dat"), std::nullopt};
  FileDialogRequest request;
  request.filters = {{"Bessel files", "*b.dat;*.bcf;*.fbb"}, {"All Files", "*.*"}};
  request.filter_index = 0;
  request.file_must_exist = true;
  EXPECT_EQ(dialogs.open_file(request), "/data/modeb.dat");
  // This cancel is the queued nullopt, while the next one comes from the empty queue. Callers
  // can't tell them apart.
  EXPECT_EQ(dialogs.save_file(request), std::nullopt);
  EXPECT_EQ(dialogs.open_file(request), std::nullopt);
  ASSERT_EQ(dialogs.requests.size(), 3u);
  EXPECT_EQ(dialogs.requests[1].kind, ScriptedFileDialogs::Kind::save);
  EXPECT_EQ(dialogs.requests[0].request.filters[0].patterns, "*b.dat;*.bcf;*.fbb");
  EXPECT_TRUE(dialogs.requests[0].request.file_must_exist);
}

}  // namespace
}  // namespace platform
