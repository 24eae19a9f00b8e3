/*
 * Drives the tools dialog's compute click through in-memory dialogs and checks the texts, settings
 * and result it leaves. A click returns while its worker may still be running, so two hooks count
 * starts and ends, and a test waits for the end count before it reads the result. The cases cover
 * the display change without a run, the checks on the typed order and resolution, a full run, and
 * when a present result is reused.
 */
#include "viewer/bloch_tool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tools_dialog_fixture.h"
#include "viewer/bloch_transform.h"

namespace viewer {
namespace {

// The hooks are plain function pointers: what they see is kept here.
std::atomic<int> g_runs_started{0};
std::atomic<int> g_runs_ended{0};

void count_start(ViewerState&) {
  ++g_runs_started;
}
// The worker's last act: after it nothing of the state is touched.
void count_end(ViewerState&) {
  ++g_runs_ended;
}

class BlochTool : public testing::ToolsDialog {
 protected:
  void SetUp() override {
    ToolsDialog::SetUp();
    // The counters are global and outlive a test. A count left by an earlier test would let
    // wait_for_runs(1) return before the worker is done.
    g_runs_started = 0;
    g_runs_ended = 0;
    s_.hooks.disable_compute_controls = count_start;
    s_.hooks.redraw_map = count_end;
    select(1099, 1);
    set_text(1101, "All");
    set_text(1102, "12");
  }
  void click() { bloch_compute_clicked(s_, *s_.dlg_tools, 1098, platform::kKindClick); }
  // Waits for the worker started by the last click (a guard against a hang, not a
  // timing check).
  void wait_for_runs(int ended) {
    // ended is the total since SetUp, not the number of new runs: a test's second run waits for 2.
    // The loop gives up after 60000 sleeps of at least 1 ms, about a minute.
    for (int k = 0; k < 60000 && g_runs_ended < ended; ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(g_runs_ended, ended);
    // The busy flag has to be down by the time the end hook is called, since the end count is all
    // that was waited for.
    ASSERT_FALSE(s_.run.computation_busy);
  }
};

TEST_F(BlochTool, WithoutAModeOnlyTheColourRangeChanges) {
  // Unticked first, so that the tick found after the click comes from the click itself.
  dialogs_.set_logical(*s_.dlg_main, 1041, false);
  dialogs_.set_integer(*s_.dlg_main, 1033, 3);
  click();
  EXPECT_TRUE(dialogs_.control(101, 1041)->checked);
  EXPECT_EQ(text(101, 1020), " -1.000000000000000E-002");
  // The text must be formatted from the double 1.01. The float 1.01f widened to double is
  // 1.0099999904632568 and would show other digits, while the setting below holds the float.
  EXPECT_EQ(text(101, 1021), "   1.01000000000000     ");
  EXPECT_FALSE(dialogs_.control(101, 1020)->enabled);
  EXPECT_FALSE(dialogs_.control(101, 1021)->enabled);
  EXPECT_EQ(s_.settings.colour_min, -0.01f);
  EXPECT_EQ(s_.settings.colour_max, 1.01f);
  EXPECT_EQ(dialogs_.control(101, 1033)->selection, 3);
  EXPECT_EQ(g_runs_started, 0);
  EXPECT_FALSE(s_.bloch.present);
}

TEST_F(BlochTool, OrdersBeyondTheLargestSelectAll) {
  load("hexagonal");
  ASSERT_EQ(s_.loaded.structure.order, 8);
  s_.run.computation_busy = true;  // no run: only the order's handling is looked at
  // Order 8 makes 9 the "All" selection, and a number beyond 8 in either direction becomes 9. The
  // rows share one state, so their sequence matters: the null "," keeps the -8 of the row before
  // it. Numbers are written back right-aligned in 12 columns.
  struct Case {
    const char* typed;
    int order;
    const char* shown;
  } cases[] = {{"All", 9, "All"},          {"All   ", 9, "All"},      {"9", 9, "All"},
               {"-9", 9, "All"},           {"100000", 9, "All"},      {"8", 8, "           8"},
               {"-8", -8, "          -8"}, {",", -8, "          -8"}, {" 0", 0, "           0"}};
  for (const Case& c : cases) {
    set_text(1101, c.typed);
    click();
    EXPECT_EQ(s_.settings.bloch_order_sel, c.order) << c.typed;
    EXPECT_EQ(text(105, 1101), c.shown) << c.typed;
  }
  // A null resolution keeps the last one.
  set_text(1102, "/");
  // The kept 12 was stored by the clicks in the loop, which read it from SetUp's text.
  click();
  EXPECT_TRUE(boxes_.requests.empty());
  EXPECT_EQ(s_.settings.bloch_resolution, 12);
}

TEST_F(BlochTool, TextsThatAreRefusedChangeNothing) {
  load("hexagonal");
  // No case types 4, so finding it afterwards shows that a refused text was not stored.
  s_.settings.bloch_order_sel = 4;
  dialogs_.set_logical(*s_.dlg_main, 1041, false);
  // "All" is matched with its capital and without leading blanks; "all" and " All" fall through to
  // the number reader and are refused there. A resolution of 1 is a valid number but below the
  // minimum of 2, hence the other message.
  struct Case {
    const char* order;
    const char* resolution;
    const char* message;
  } cases[] = {{"all", "12", "The text of \"Order :\" is not a number."},
               {" All", "12", "The text of \"Order :\" is not a number."},
               {"All", "x", "The text of \"Resolution :\" is not a number."},
               {"All", "1", "The resolution must be at least 2."},
               {"All", "-3", "The resolution must be at least 2."}};
  for (const Case& c : cases) {
    boxes_.requests.clear();
    set_text(1101, c.order);
    set_text(1102, c.resolution);
    click();
    ASSERT_EQ(boxes_.requests.size(), 1u) << c.order << c.resolution;
    EXPECT_EQ(boxes_.requests[0].text, c.message);
    EXPECT_EQ(boxes_.requests[0].caption, "Lumorra Error:");
    // The refused text stays in the edit, where it can be corrected.
    EXPECT_EQ(text(105, 1101), c.order);
    EXPECT_EQ(s_.settings.bloch_order_sel, 4);
  }
  EXPECT_EQ(g_runs_started, 0);
  EXPECT_FALSE(dialogs_.control(101, 1041)->checked);
}

TEST_F(BlochTool, ARunComputesAllOrdersAndSwitchesTheViewToIt) {
  load("hexagonal");
  select(1099, 2);
  click();
  // Checked without waiting: the start hook has to have run before the click returns.
  EXPECT_EQ(g_runs_started, 1);
  wait_for_runs(1);
  const BlochResult& b = s_.bloch;
  ASSERT_TRUE(b.present);
  EXPECT_EQ(b.computed_resolution, 12);
  EXPECT_EQ(b.order, 8);
  EXPECT_EQ(text(101, 1039), "Ready");
  EXPECT_EQ(dialogs_.control(101, 1038)->progress_pos, 0);
  // 17 is 2 * 8 + 1, the orders from -8 to 8, and each counts 12 steps for the resolution, 204 in
  // total.
  EXPECT_EQ(dialogs_.control(101, 1038)->progress_max, 17 * 12);
  EXPECT_EQ(dialogs_.control(101, 1033)->selection, 7);
  EXPECT_EQ(dialogs_.control(101, 1034)->selection, 3);
  EXPECT_EQ(dialogs_.control(101, 1032)->selection, 2);
  EXPECT_EQ(s_.settings.component_sel, 7);
  EXPECT_EQ(s_.settings.part_sel, 3);
  EXPECT_EQ(s_.extremal.max_at(2, 7, 3, 1, 1), double(1.01f));
  EXPECT_TRUE(s_.run.interp_cache_invalid);
  // The "All" slot peaks at exactly 1.
  const int p1 = b.peak_index[bloch_peak_index(b, 1, 2, 9)];
  const int p2 = b.peak_index[bloch_peak_index(b, 2, 2, 9)];
  EXPECT_EQ(b.intensities[bloch_index(b, p1, p2, 2, 9)], 1.0);
}

TEST_F(BlochTool, TheSameResolutionAgainStartsNoRunButALoadDoes) {
  load("hexagonal");
  click();
  wait_for_runs(1);
  // Another part and order: shown at once from the present result.
  select(1099, 2);
  set_text(1101, "3");
  // Taken before the click, because reusing the result repaints within the click and there is no
  // worker to wait for.
  const int paints = window_.record().present_count;
  click();
  EXPECT_EQ(g_runs_started, 1);
  EXPECT_FALSE(s_.run.computation_busy);
  EXPECT_EQ(s_.settings.bloch_order_sel, 3);
  EXPECT_EQ(dialogs_.control(101, 1032)->selection, 2);
  EXPECT_GT(window_.record().present_count, paints);
  // A new resolution computes again.
  set_text(1102, "13");
  click();
  EXPECT_EQ(g_runs_started, 2);
  wait_for_runs(2);
  EXPECT_EQ(s_.bloch.computed_resolution, 13);
  // A load releases the result (as the loader does): the same resolution computes
  // once more.
  load("hexagonal");
  // The resolution edit still says 13, so the cleared result is the one reason left to compute
  // again.
  s_.bloch = BlochResult{};
  click();
  EXPECT_EQ(g_runs_started, 3);
  wait_for_runs(3);
}

TEST_F(BlochTool, TheStructureViewComputesNothing) {
  load("hexagonal");
  s_.run.structure_view = true;
  click();
  EXPECT_EQ(g_runs_started, 0);
  EXPECT_TRUE(dialogs_.control(101, 1041)->checked);
}

}  // namespace
}  // namespace viewer
