/*
 * Drives an in-memory dialog layer through a fixture that creates the records of templates 101 and
 * 105 before each test. The tests play two roles: the program, which sets and gets properties
 * through a Dialog record, and the user, whose clicks, selections and typing name the dialog by
 * number. Program writes work on a hidden dialog, while user actions need it shown first.
 * Callbacks get no context argument, so they find the layer and leave their reports in file-level
 * variables that the fixture sets up again for each test.
 */
#include "platform/memory_dialog_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using platform::Dialog;
using platform::MemoryDialogLayer;

// Callbacks are plain function pointers; they report through these.
struct Seen {
  int dialog, control, kind;
  // Read back from the layer while the callback runs, so a test can tell that a control is updated
  // before its notice goes out.
  bool checked_at_call;
};
std::vector<Seen> g_seen;
// Not owned. It points into the running fixture and is valid only from SetUp until that fixture is
// destroyed.
MemoryDialogLayer* g_layer = nullptr;

// Calls back into the layer from inside a callback. Where the control has no check state,
// get_logical leaves the variable alone and false is recorded.
void record_callback(Dialog& d, int id, int kind) {
  bool checked = false;
  g_layer->get_logical(d, id, checked);
  g_seen.push_back({d.resource_id, id, kind, checked});
}

class MemoryLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list outlives the fixture, so entries of an earlier test would otherwise spoil the
    // counts of this one.
    g_seen.clear();
    g_layer = &layer;
    main_dialog = layer.init_dialog(101);
    tools = layer.init_dialog(105);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may dereference both
    // pointers without checking them.
    ASSERT_NE(main_dialog, nullptr);
    ASSERT_NE(tools, nullptr);
  }
  MemoryDialogLayer layer;
  Dialog* main_dialog = nullptr;
  Dialog* tools = nullptr;
};

TEST_F(MemoryLayer, UnknownTemplateGivesNoRecord) {
  EXPECT_EQ(layer.init_dialog(106), nullptr);
}

TEST_F(MemoryLayer, InitialStateComesFromTheTemplate) {
  auto status = layer.control(101, 1039);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->text, "No file open");
  EXPECT_FALSE(layer.control(101, 30002)->visible);
  EXPECT_FALSE(layer.control(101, 30002)->enabled);
  EXPECT_FALSE(layer.control(101, 1071)->enabled);
  // Visible and enabled are separate states: 1071 is shown but disabled, while 30002 is both
  // hidden and disabled.
  EXPECT_TRUE(layer.control(101, 1071)->visible);
  EXPECT_EQ(layer.control(105, 1054)->items.size(), 6u);
  EXPECT_EQ(layer.title(101), "Lumorra Field Explorer");
  EXPECT_FALSE(layer.is_shown(101));
}

TEST_F(MemoryLayer, SetAndGetByPropertyIndex) {
  using namespace platform;
  struct Case {
    const char* what;
    int dialog, control, set_index, set_value, get_index, expected;
  };
  // The rows share one layer and run in order. The progress bar already has the range 1 to 50 when
  // positions 7 and 9 are written, and list 1033 already has item 8 selected when 9 is tried, so
  // reading 0 shows that the old choice was cleared.
  const Case cases[] = {
      {"progress minimum", 101, 1038, kIndexProgressMin, 1, kIndexProgressMin, 1},
      {"progress maximum", 101, 1038, kIndexProgressMax, 50, kIndexProgressMax, 50},
      {"progress position", 101, 1038, kIndexProgressPos, 7, kIndexProgressPos, 7},
      {"progress value is the position", 101, 1038, kIndexValue, 9, kIndexProgressPos, 9},
      {"disable a button", 101, 1013, kIndexEnabled, 0, kIndexEnabled, 0},
      {"enable a disabled box", 101, 1073, kIndexEnabled, 1, kIndexEnabled, 1},
      {"tick a check box", 101, 1097, kIndexValue, 1, kIndexValue, 1},
      {"select list item", 101, 1033, kIndexValue, 8, kIndexValue, 8},
      {"out of range clears the selection", 101, 1033, kIndexValue, 9, kIndexValue, 0},
      {"integer into an edit", 101, 1019, kIndexValue, 50, kIndexValue, 50},
      {"reused id in the tools dialog", 105, 1061, kIndexValue, 1, kIndexValue, 1},
  };
  for (const auto& c : cases) {
    Dialog* d = layer.dialog(c.dialog);
    layer.set_integer(*d, c.control, c.set_value, c.set_index);
    // No row expects this value, so a get that leaves the variable untouched fails the comparison.
    int got = -12345;
    layer.get_integer(*d, c.control, got, c.get_index);
    EXPECT_EQ(got, c.expected) << c.what;
  }
  // The same id in the other dialog is another control.
  int main_1061 = -1;
  // Without an index the call reads the control's value, which for a label is its text taken as a
  // number. The last row has just set 1061 of the tools dialog to 1, so 200 here proves that ids
  // are looked up per dialog.
  layer.get_integer(*main_dialog, 1061, main_1061);
  EXPECT_EQ(main_1061, 200) << "label 1061 of the main dialog holds the text \"200\"";
}

TEST_F(MemoryLayer, GetsLeaveTheVariableUnchangedWhenNothingApplies) {
  int value = 77;
  bool flag = true;
  std::string text = "keep";
  layer.get_integer(*main_dialog, 4242, value);  // no such control
  layer.get_integer(*main_dialog, 1039, value);  // "No file open" is no integer
  // The control exists but lacks the property: 1097 is a check box and has no progress maximum.
  layer.get_integer(*main_dialog, 1097, value, platform::kIndexProgressMax);
  layer.get_logical(*main_dialog, 1028, flag);  // an edit has no check state
  layer.get_text(*main_dialog, 1038, text);     // a progress bar has no text
  layer.get_text(*main_dialog, 4242, text);
  EXPECT_EQ(value, 77);
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, "keep");
  layer.set_text(*main_dialog, 4242, "x");  // does nothing, does not crash
  layer.set_callback(*main_dialog, 4242, record_callback);
  EXPECT_FALSE(layer.click(101, 4242));
}

TEST_F(MemoryLayer, TextAndTextLength) {
  // Starts at -1 so that the 0 expected for an empty edit must have been written by the call.
  int length = -1;
  layer.get_integer(*main_dialog, 1028, length, platform::kIndexTextLength);
  EXPECT_EQ(length, 0);
  layer.set_text(*main_dialog, 1028, "/data/modeb.dat");
  layer.get_integer(*main_dialog, 1028, length, platform::kIndexTextLength);
  EXPECT_EQ(length, 15);
  // UTF-8 passes through unchanged; the length counts its bytes.
  layer.set_text(*tools, 1085, "12.5 µm^2");
  std::string text;
  layer.get_text(*tools, 1085, text);
  EXPECT_EQ(text, "12.5 µm^2");
  layer.get_integer(*tools, 1085, length, platform::kIndexTextLength);
  // The text has 9 characters, but the micro sign takes two bytes in UTF-8, which makes 10.
  EXPECT_EQ(length, 10);
  // A list's text is its selected item.
  layer.set_integer(*main_dialog, 1034, 5);
  layer.get_text(*main_dialog, 1034, text);
  EXPECT_EQ(text, "log(abs)");
}

TEST_F(MemoryLayer, RadioButtonsExcludeEachOther) {
  layer.show_modeless(*tools);
  layer.set_logical(*tools, 1068, true);
  // Setting the second button must also clear the first, so the exclusion covers program writes as
  // well as clicks.
  layer.set_logical(*tools, 1069, true);
  EXPECT_FALSE(layer.control(105, 1068)->checked);
  EXPECT_TRUE(layer.control(105, 1069)->checked);
  ASSERT_TRUE(layer.click(105, 1071));
  EXPECT_FALSE(layer.control(105, 1069)->checked);
  EXPECT_TRUE(layer.control(105, 1071)->checked);
  ASSERT_TRUE(layer.click(105, 1071));  // clicking the checked one keeps it checked
  EXPECT_TRUE(layer.control(105, 1071)->checked);
}

TEST_F(MemoryLayer, UserActionsRunCallbacksWithTheirKinds) {
  layer.set_callback(*main_dialog, 1097, record_callback);
  layer.set_callback(*main_dialog, 1032, record_callback);
  layer.set_callback(*main_dialog, 1013, record_callback);
  // The dialog's own number used as control id subscribes to the notices of the dialog itself,
  // here the init notice that show_modeless sends.
  layer.set_callback(*main_dialog, 101, record_callback);
  EXPECT_FALSE(layer.click(101, 1097)) << "a dialog not shown takes no clicks";
  ASSERT_TRUE(layer.show_modeless(*main_dialog));
  ASSERT_TRUE(layer.click(101, 1097));
  ASSERT_TRUE(layer.select_item(101, 1032, 2));
  ASSERT_TRUE(layer.click(101, 1013));
  // A refused selection runs no callback, so the log stays at four entries: init, the tick, the
  // selection and the button.
  EXPECT_FALSE(layer.select_item(101, 1032, 4));
  ASSERT_EQ(g_seen.size(), 4u);
  EXPECT_EQ(g_seen[0].control, 101);
  EXPECT_EQ(g_seen[0].kind, platform::kKindInit);
  EXPECT_EQ(g_seen[1].control, 1097);
  EXPECT_EQ(g_seen[1].kind, platform::kKindClick);
  EXPECT_TRUE(g_seen[1].checked_at_call) << "the callback sees the new state";
  EXPECT_EQ(g_seen[2].kind, platform::kKindSelectionChange);
  EXPECT_EQ(layer.control(101, 1032)->selection, 2);
  EXPECT_EQ(g_seen[3].control, 1013);
  EXPECT_TRUE(layer.is_shown(101)) << "a button with a callback leaves the dialog open";
}

TEST_F(MemoryLayer, DisabledControlsIgnoreTheUser) {
  layer.set_callback(*main_dialog, 1073, record_callback);
  layer.show_modeless(*main_dialog);
  EXPECT_FALSE(layer.click(101, 1073));
  EXPECT_FALSE(layer.control(101, 1073)->checked);
  layer.set_logical(*main_dialog, 1013, false, platform::kIndexEnabled);
  EXPECT_FALSE(layer.click(101, 1013));
  // No callback is registered for 101 itself, so showing the dialog leaves no entry either and the
  // list must be empty.
  EXPECT_TRUE(g_seen.empty());
}

// "Exit", Escape (the hidden "CANCEL") and the close box all end in the destroy
// notice of the main dialog.
TEST_F(MemoryLayer, ButtonsWithoutCallbackCloseTheirDialog) {
  // The second round shows both dialogs again after the first closed them, so closing must leave
  // the records usable.
  for (int button : {30001, 2}) {
    g_seen.clear();
    layer.set_callback(*main_dialog, 101, record_callback);
    layer.show_modeless(*main_dialog);
    layer.show_modeless(*tools, platform::kShowNormal, main_dialog);
    ASSERT_TRUE(button == 2 ? layer.press_escape(101) : layer.click(101, button));
    EXPECT_FALSE(layer.is_shown(101));
    EXPECT_FALSE(layer.is_shown(105)) << "the owned tools dialog goes with its owner";
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.back().control, 101);
    // Showing the dialog has already logged an init notice, so only the last entry is compared.
    EXPECT_EQ(g_seen.back().kind, platform::kKindDestroy);
  }
  // The count adds up over successive showings, one close per round.
  EXPECT_EQ(layer.close_count(101), 2);
}

TEST_F(MemoryLayer, ClosedDialogCanBeShownAgainWithItsValues) {
  layer.show_modeless(*tools, platform::kShowNormal, main_dialog);
  EXPECT_EQ(layer.owner_of(105), 101);
  // Written before the close. Closing only hides the dialog, so the text must still be there after
  // the second showing.
  layer.set_text(*tools, 1056, "100");
  ASSERT_TRUE(layer.press_escape(105));
  EXPECT_FALSE(layer.is_shown(105));
  EXPECT_FALSE(layer.click(105, 8));
  ASSERT_TRUE(layer.show_modeless(*tools, platform::kShowNormal, main_dialog));
  EXPECT_TRUE(layer.is_shown(105));
  EXPECT_EQ(layer.control(105, 1056)->text, "100");
}

TEST_F(MemoryLayer, TypingFollowsTheEditStyle) {
  layer.show_modeless(*main_dialog);
  layer.show_modeless(*tools);
  struct Case {
    int dialog, control;
    const char* text;
    bool accepted;
  };
  // A refusal covers the whole text. Edit 1019 takes digits only, so "2e2" is rejected outright
  // and does not leave its leading 2 behind, whereas 1015 accepts the sign and point of "-0.5".
  const Case cases[] = {
      {101, 1019, "250", true},  {101, 1019, "-5", false}, {101, 1019, "2e2", false},
      {101, 1015, "-0.5", true}, {101, 1024, "1", false},  {101, 1046, "1.4", false},
      {105, 1101, "All", false}, {105, 1066, "3.5", true}, {101, 1039, "x", false},
  };
  for (const auto& c : cases) {
    // Read for each row because accepted text stays: after the first row 1019 holds "250", and the
    // refused "-5" and "2e2" must leave exactly that.
    const std::string before = layer.control(c.dialog, c.control)->text;
    EXPECT_EQ(layer.type_text(c.dialog, c.control, c.text), c.accepted) << c.control << c.text;
    EXPECT_EQ(layer.control(c.dialog, c.control)->text, c.accepted ? c.text : before);
  }
  // The program may still write any text into a digits-only edit.
  layer.set_text(*tools, 1101, "All");
  EXPECT_EQ(layer.control(105, 1101)->text, "All");
}

// Runs inside click and enters the layer again, which would deadlock if callbacks ran under a
// non-recursive lock.
void set_status_from_callback(Dialog& d, int, int) {
  g_layer->set_text(d, 1039, "Computing...");
  g_layer->flush_dialog(d);
}

TEST_F(MemoryLayer, CallbacksMayCallTheLayer) {
  layer.set_callback(*main_dialog, 1042, set_status_from_callback);
  layer.show_modeless(*main_dialog);
  ASSERT_TRUE(layer.click(101, 1042));
  EXPECT_EQ(layer.control(101, 1039)->text, "Computing...");
}

TEST_F(MemoryLayer, WorkerCallsAreSafeAndKeepTheirOrder) {
  constexpr int kRows = 2000;
  layer.show_modeless(*main_dialog);
  // Drops what was recorded so far, so that the list begins with the worker's first write. The
  // positions and the total checked below depend on this.
  layer.clear_calls();
  std::thread worker([&] {
    layer.set_integer(*main_dialog, 1038, 1, platform::kIndexProgressMin);
    layer.set_integer(*main_dialog, 1038, kRows, platform::kIndexProgressMax);
    layer.set_text(*main_dialog, 1039, "Computing...");
    for (int row = 1; row <= kRows; ++row) {
      layer.set_integer(*main_dialog, 1038, row, platform::kIndexProgressPos);
      layer.flush_dialog(*main_dialog);
    }
    layer.set_text(*main_dialog, 1039, "Ready");
  });
  // The main thread keeps reading while the worker writes.
  int last = 0;
  for (int k = 0; k < 500; ++k) {
    int pos = 0;
    layer.get_integer(*main_dialog, 1038, pos, platform::kIndexProgressPos);
    // The worker only raises the position, so a reading below the previous one would mean that
    // writes were seen out of order.
    EXPECT_GE(pos, last);
    last = pos;
  }
  worker.join();
  int pos = 0;
  layer.get_integer(*main_dialog, 1038, pos, platform::kIndexProgressPos);
  EXPECT_EQ(pos, kRows);
  const auto calls = layer.calls();
  // Two range limits and two status texts make 4, and each row adds a position and a flush: 4 + 2
  // * 2000 = 4004. The reads of the main thread add no entries.
  ASSERT_EQ(calls.size(), static_cast<std::size_t>(4 + 2 * kRows));
  EXPECT_EQ(calls[2].value, "Computing...");
  int expected_row = 1;
  for (const auto& call : calls) {
    if (call.operation == "set_integer" && call.index == platform::kIndexProgressPos) {
      // Integers are recorded as text. The counter moves only on position writes, so a lost,
      // doubled or swapped row breaks the sequence.
      EXPECT_EQ(call.value, std::to_string(expected_row++));
    }
  }
  EXPECT_EQ(calls.back().value, "Ready");
}

TEST_F(MemoryLayer, FreedRecordIgnoresEverything) {
  layer.show_modeless(*main_dialog);
  // The Dialog object has to outlive this call, since the lines below still pass it by reference.
  layer.free_dialog(*main_dialog);
  EXPECT_TRUE(layer.is_freed(101));
  EXPECT_FALSE(layer.is_shown(101));
  layer.set_text(*main_dialog, 1039, "late");
  std::string text = "keep";
  layer.get_text(*main_dialog, 1039, text);
  EXPECT_EQ(text, "keep");
}

}  // namespace
