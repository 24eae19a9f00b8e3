// The two workers and the main thread: a worker's end is one step on the main thread,
// nothing that reads or replaces a run's data starts while it is busy, and a run that
// does not fit in memory leaves the view as it was.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "front_end_fixture.h"
#include "tests/viewer/mode/same_grids.h"
#include "viewer/bloch_transform.h"
#include "viewer/display_settings.h"
#include "viewer/open_mode.h"
#include "viewer/tool_support.h"

namespace viewer {
namespace {

using testing::example_path;

// What the hooks saw; plain function pointers cannot carry it.
struct Seen {
  std::atomic<int> starts{0};
  std::vector<bool> busy_at_enable;  // main thread only
};
Seen* g_seen = nullptr;

// Holds a worker at its allocation until the test lets it go. Relaxed on purpose: the
// hold must not order what the main thread does meanwhile before what the worker does
// after it, or ThreadSanitizer could not tell a race from a hand-over.
std::atomic<bool> g_arrived{false};
std::atomic<bool> g_go{false};
void hold_at_allocation(std::size_t) {
  g_arrived.store(true, std::memory_order_relaxed);
  while (!g_go.load(std::memory_order_relaxed)) std::this_thread::yield();
}

void no_memory(std::size_t) {
  throw std::bad_alloc();
}

enum class Worker { grid, bloch };

class WorkerEnd : public testing::FrontEnd {
 protected:
  void end_is_one_main_thread_step(Worker worker);
  void SetUp() override {
    g_seen = &seen;
    g_arrived = false;
    g_go = false;
  }
  void TearDown() override {
    g_go = true;
    FrontEnd::TearDown();
    g_seen = nullptr;
  }

  // Started with the mode of the example folder at 20 points per side, idle; the
  // hooks then count the starts and note the busy flag when the controls come back.
  void start_with(const std::string& file) {
    ASSERT_TRUE(start({"-r20", example_path(file)}));
    ASSERT_EQ(s.grids.computed_resolution, 20);
    s.hooks.disable_compute_controls = [](ViewerState& st) {
      ++g_seen->starts;
      disable_compute_controls(st);
    };
    s.hooks.enable_compute_controls = [](ViewerState& st) {
      g_seen->busy_at_enable.push_back(st.run.computation_busy);
      enable_compute_controls(st);
    };
  }

  // A grid run at a new resolution, as "Refresh" starts it.
  void start_grid_run(int resolution) {
    ASSERT_TRUE(dialogs.type_text(101, 1019, std::to_string(resolution)));
    ASSERT_TRUE(dialogs.click(101, 1042));
  }
  void start_bloch_run(int resolution) {
    ASSERT_TRUE(dialogs.click(101, main_ids::kMoreOptions));
    ASSERT_TRUE(dialogs.type_text(105, tools_ids::kBlochResolution, std::to_string(resolution)));
    ASSERT_TRUE(dialogs.click(105, tools_ids::kBlochCompute));
  }
  // The worker has made its last call and posted its end, which waits for the test.
  void wait_for_end_posted() {
    ASSERT_TRUE(queue.wait_for_post(std::chrono::seconds(60)));
    ASSERT_EQ(queue.pending(), 1u);
  }
  void wait_until_held() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!g_arrived.load(std::memory_order_relaxed)) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline);
      std::this_thread::yield();
    }
  }
  // A button as a stale enabling would leave it, clicked.
  void force_click(int dialog, int id) {
    dialogs.set_logical(dialog == 101 ? *s.dlg_main : *s.dlg_tools, id, true,
                        platform::kIndexEnabled);
    ASSERT_TRUE(dialogs.click(dialog, id)) << id;
  }

  Seen seen;
};

// Until the end step runs, the state holds the previous results and the busy flag,
// and the compute buttons stay disabled; the step clears the flag before it enables
// them, so a click at once starts the next run.
void WorkerEnd::end_is_one_main_thread_step(Worker worker) {
  start_with("hexagonal/hexagonal.fbb");
  if (worker == Worker::grid)
    start_grid_run(13);
  else
    start_bloch_run(12);
  wait_for_end_posted();
  EXPECT_EQ(seen.starts, 1);
  EXPECT_TRUE(s.run.computation_busy);
  for (int id : {main_ids::kOpenFile, main_ids::kOpenFileDialog, main_ids::kZoomNow,
                 main_ids::kViewPositionFile})
    EXPECT_FALSE(enabled(101, id)) << id;
  EXPECT_FALSE(enabled(105, tools_ids::kBlochCompute));
  EXPECT_EQ(s.grids.computed_resolution, 20);
  EXPECT_EQ(s.grids.e_grid.side, 20);
  EXPECT_FALSE(s.bloch.present);
  EXPECT_EQ(s.settings.part_sel, 1);
  EXPECT_EQ(dialogs.control(101, 1034)->selection, 1);
  // A setting changed meanwhile is taken, its recompute dropped.
  ASSERT_TRUE(dialogs.click(101, 1087));
  EXPECT_TRUE(s.settings.colour);
  EXPECT_EQ(seen.starts, 1);

  ASSERT_TRUE(queue.run_next());
  EXPECT_FALSE(s.run.computation_busy);
  EXPECT_EQ(seen.busy_at_enable, std::vector<bool>{false});
  for (int id : {main_ids::kOpenFile, main_ids::kOpenFileDialog, main_ids::kZoomNow,
                 main_ids::kViewPositionFile})
    EXPECT_TRUE(enabled(101, id)) << id;
  if (worker == Worker::grid) {
    EXPECT_EQ(s.grids.computed_resolution, 13);
    EXPECT_EQ(s.grids.e_grid.side, 13);
  } else {
    ASSERT_TRUE(s.bloch.present);
    EXPECT_EQ(s.bloch.computed_resolution, 12);
    EXPECT_EQ(s.settings.part_sel, 3);
    EXPECT_EQ(dialogs.control(101, 1034)->selection, 3);
    EXPECT_EQ(s.settings.component_sel, 7);
  }
}

TEST_F(WorkerEnd, AGridRunsEndIsOneStepOnTheMainThread) {
  end_is_one_main_thread_step(Worker::grid);
}

TEST_F(WorkerEnd, ABlochRunsEndIsOneStepOnTheMainThread) {
  end_is_one_main_thread_step(Worker::bloch);
}

// While a run is busy, with its end held back, every button that would replace the
// mode, the box or the structure view, or read the grids, does nothing even when it
// shows enabled; after the end the same click works.
TEST_F(WorkerEnd, NothingThatReplacesOrReadsARunsDataStartsWhileItIsBusy) {
  struct Case {
    int dialog, id;
    const char* name;
  } cases[] = {{101, main_ids::kOpenFile, "Open File"},
               {101, main_ids::kOpenFileDialog, "Open File..."},
               {101, main_ids::kViewPositionFile, "view pos file..."},
               {101, main_ids::kZoomNow, "Zoom now"},
               {105, tools_ids::kLossCompute, "loss"},
               {105, tools_ids::kAeffCompute, "effective area"},
               {105, tools_ids::kWijngaardCheck, "Wijngaard"},
               {105, tools_ids::kWriteFile, "Write file..."}};
  start_with("step_index/step_index.fbb");
  ASSERT_TRUE(dialogs.click(101, main_ids::kMoreOptions));
  const std::string hexagonal = example_path("hexagonal/hexagonal.fbb");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_grid_run(13);
    wait_for_end_posted();
    const std::string path = s.files.current_file_path;
    const Complex* a1 = s.loaded.coefficients.a1.data();
    const ViewBox box = s.settings.view_box;
    const std::string status = text(101, main_ids::kStatus);
    // "Open File" would load the same mode again, which is enough to replace the
    // arrays the run reads; the file dialogs would choose another.
    ASSERT_TRUE(dialogs.type_text(101, main_ids::kFileName, path));
    files.answers = {hexagonal};
    dialogs.set_text(*s.dlg_main, main_ids::kCursorX, "1.0");
    dialogs.set_text(*s.dlg_main, 1026, "2");

    force_click(c.dialog, c.id);
    EXPECT_TRUE(files.requests.empty());
    EXPECT_TRUE(boxes.requests.empty());
    EXPECT_EQ(s.files.current_file_path, path);
    EXPECT_EQ(s.loaded.coefficients.a1.data(), a1);
    EXPECT_FALSE(s.run.structure_view);
    EXPECT_TRUE(s.settings.view_box == box);
    EXPECT_EQ(text(101, main_ids::kStatus), status);
    for (int id : {tools_ids::kLossResult, tools_ids::kAeffResult, tools_ids::kWijngaardResult})
      EXPECT_EQ(text(105, id), "") << id;
    EXPECT_EQ(seen.starts, 1);
    EXPECT_EQ(queue.pending(), 1u);

    wait_idle();
    ASSERT_EQ(s.grids.computed_resolution, 13);
    dialogs.type_text(101, 1019, "20");
    ASSERT_TRUE(dialogs.click(101, 1042));
    wait_idle();
    files.answers.clear();
    boxes.requests.clear();
    seen.starts = 0;
  }
  // Idle, the load goes ahead.
  files.answers = {hexagonal};
  ASSERT_TRUE(dialogs.click(101, main_ids::kOpenFileDialog));
  wait_idle();
  EXPECT_EQ(s.files.current_file_path, hexagonal);
}

// The settings reader runs while the grid worker computes: it compares the settings
// with computed_resolution and computed_box, which only the end step writes.
TEST_F(WorkerEnd, TheSettingsReaderMeetsNoResultOfARunningGridWorker) {
  start_with("step_index/step_index.fbb");
  const ViewBox before = s.grids.computed_box;
  s.run.seams.allocating = hold_at_allocation;
  start_grid_run(13);
  wait_until_held();
  g_go.store(true, std::memory_order_relaxed);
  ASSERT_TRUE(dialogs.click(101, 1087));
  wait_for_end_posted();
  EXPECT_EQ(s.grids.computed_resolution, 20);
  EXPECT_TRUE(s.grids.computed_box == before);
  EXPECT_EQ(seen.starts, 1);
  queue.run_posted();
  EXPECT_EQ(s.grids.computed_resolution, 13);
}

// The Bloch worker reads neither the view box, which the settings reader rewrites
// while it computes, nor any display setting; its result is that of the lattice alone.
TEST_F(WorkerEnd, TheBlochWorkerReadsNoViewSettingsWhileTheyChange) {
  start_with("hexagonal/hexagonal.fbb");
  s.run.seams.allocating = hold_at_allocation;
  start_bloch_run(12);
  wait_until_held();
  g_go.store(true, std::memory_order_relaxed);
  ASSERT_TRUE(dialogs.type_text(101, 1015, "-3"));
  ASSERT_TRUE(dialogs.click(101, 1042));
  EXPECT_EQ(s.settings.view_box.xmin, -3.0f);
  wait_for_end_posted();
  EXPECT_EQ(s.settings.part_sel, 1);
  queue.run_posted();
  s.run.seams.allocating = nullptr;

  BlochResult alone;
  compute_bloch_result(s.loaded, s.run.seams, 12, 1, alone, {});
  ASSERT_TRUE(s.bloch.present);
  ASSERT_EQ(s.bloch.amplitudes.size(), alone.amplitudes.size());
  EXPECT_EQ(std::memcmp(s.bloch.amplitudes.data(), alone.amplitudes.data(),
                        alone.amplitudes.size() * sizeof(Complex)),
            0);
  EXPECT_EQ(s.settings.part_sel, 3);
}

// A grid too large for the memory: reported, and the previous grid, its tables and
// the view stay; the viewer goes on and computes the next grid that fits.
TEST_F(WorkerEnd, AGridThatDoesNotFitKeepsThePreviousOne) {
  start_with("step_index/step_index.fbb");
  const FieldGridSet grids = s.grids;
  const ExtremalTables tables = s.extremal;
  s.run.seams.allocating = no_memory;
  start_grid_run(999);
  wait_idle();
  ASSERT_EQ(boxes.requests.size(), 1u);
  EXPECT_EQ(boxes.requests[0].text, "Not enough memory for a grid of 999 x 999 points.");
  EXPECT_EQ(boxes.requests[0].caption, "Lumorra Error:");
  EXPECT_EQ(boxes.requests[0].icon, platform::Icon::error);
  EXPECT_EQ(text(101, main_ids::kStatus), "Not enough memory for this resolution.");
  EXPECT_EQ(s.grids.computed_resolution, 20);
  EXPECT_TRUE(testing::same_grid_bits(grids, s.grids));
  EXPECT_EQ(std::memcmp(&s.extremal, &tables, sizeof tables), 0);
  EXPECT_FALSE(s.run.computation_busy);
  EXPECT_TRUE(enabled(101, main_ids::kZoomNow));
  EXPECT_EQ(seen.busy_at_enable, std::vector<bool>{false});

  s.run.seams.allocating = nullptr;
  start_grid_run(21);
  wait_idle();
  EXPECT_EQ(s.grids.computed_resolution, 21);
  EXPECT_EQ(text(101, main_ids::kStatus), "Ready");
}

// A transform too large for the memory: a message box, the combos back to the view
// they showed before the click, and the previous transform kept.
TEST_F(WorkerEnd, ABlochTransformThatDoesNotFitPutsTheViewBack) {
  start_with("hexagonal/hexagonal.fbb");
  start_bloch_run(12);
  wait_idle();
  ASSERT_TRUE(s.bloch.present);
  // H_x, imag: the click switches the combos to E_z's transform.
  ASSERT_TRUE(dialogs.select_item(101, 1032, 2));
  ASSERT_TRUE(dialogs.select_item(101, 1033, 1));
  ASSERT_TRUE(dialogs.select_item(101, 1034, 2));
  wait_idle();
  ASSERT_EQ(s.settings.component_sel, 1);

  s.run.seams.allocating = no_memory;
  ASSERT_TRUE(dialogs.type_text(105, tools_ids::kBlochResolution, "13"));
  ASSERT_TRUE(dialogs.click(105, tools_ids::kBlochCompute));
  wait_idle();
  ASSERT_EQ(boxes.requests.size(), 1u);
  EXPECT_EQ(boxes.requests[0].text,
            "Not enough memory for a Bloch transform of 13 x 13 wave vectors.");
  EXPECT_EQ(boxes.requests[0].caption, "Lumorra Error:");
  EXPECT_EQ(text(101, main_ids::kStatus), "Not enough memory for this resolution.");
  EXPECT_EQ(dialogs.control(101, 1032)->selection, 2);
  EXPECT_EQ(dialogs.control(101, 1033)->selection, 1);
  EXPECT_EQ(dialogs.control(101, 1034)->selection, 2);
  EXPECT_EQ(s.settings.component_sel, 1);
  EXPECT_TRUE(s.bloch.present);
  EXPECT_EQ(s.bloch.computed_resolution, 12);
  EXPECT_FALSE(s.run.computation_busy);
  EXPECT_TRUE(enabled(105, tools_ids::kBlochCompute));
}

// "Bloch Transform" chosen before a transform exists says so; once one is computed
// the status line reports the run.
TEST_F(WorkerEnd, TheBlochViewWithoutATransformSaysSo) {
  start_with("hexagonal/hexagonal.fbb");
  ASSERT_TRUE(dialogs.select_item(101, 1032, 1));
  ASSERT_TRUE(dialogs.select_item(101, 1033, 7));
  wait_idle();
  EXPECT_EQ(text(101, main_ids::kStatus), "No Bloch transform has been computed yet.");
  start_bloch_run(12);
  wait_idle();
  EXPECT_EQ(text(101, main_ids::kStatus), "Ready");
}

}  // namespace
}  // namespace viewer
