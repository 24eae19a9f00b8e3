#include "viewer/mode/field_grid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/memory_dialog_layer.h"
#include "same_grids.h"
#include "tests/support/example_mode.h"
#include "viewer/mode/synthesis.h"
#include "viewer/mode/viewer_state.h"
#include "worker_hooks.h"

namespace viewer {
namespace {

using testing::example_path;
using testing::load_example;

// What the worker sent to the main dialog, in order, one text per call.
std::vector<std::string> main_dialog_calls(platform::MemoryDialogLayer& layer) {
  std::vector<std::string> out;
  for (const platform::DialogCall& c : layer.calls()) {
    if (c.dialog != 101) continue;
    // A flush is kept as a bare word. An integer message is written as control, index and value,
    // so "1038 -8 6" is index -8 with value 6 for control 1038; other calls give control,
    // operation and value.
    if (c.operation == "flush")
      out.push_back("flush");
    else if (c.operation == "set_integer")
      out.push_back(std::to_string(c.control) + " " + std::to_string(c.index) + " " + c.value);
    else
      out.push_back(std::to_string(c.control) + " " + c.operation + " " + c.value);
  }
  return out;
}

// The hooks record their order and whether the busy flag was already clear.
struct HookLog {
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<std::string> calls;
  // Notified under the lock: the test may destroy the log as soon as its wait ends.
  void add(const std::string& s) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(s);
    cv.notify_all();
  }
  bool wait_for(const std::string& s) {
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate is tested before the first sleep and searches the whole list, so a call
    // recorded before the wait began is found too. The result is false after 60 seconds without
    // it.
    return cv.wait_for(lock, std::chrono::seconds(60),
                       [&] { return std::find(calls.begin(), calls.end(), s) != calls.end(); });
  }
};
// Set in SetUp and cleared in TearDown. A hook dereferences it without a check, so no run may
// still be active when a test ends.
HookLog* g_hooks = nullptr;

void install_hooks(ViewerState& state) {
  // The text depends on the busy flag at the moment of the call, so a plain "redraw" in an
  // expected list proves that the worker cleared the flag before it redrew.
  state.hooks.redraw_map = [](ViewerState& s) {
    g_hooks->add(s.run.computation_busy ? "redraw busy" : "redraw");
  };
  state.hooks.enable_compute_controls = [](ViewerState&) { g_hooks->add("enable"); };
  state.hooks.disable_compute_controls = [](ViewerState&) { g_hooks->add("disable"); };
  state.hooks.disable_tool_buttons = [](ViewerState&) { g_hooks->add("disable tools"); };
}

class GridWorker : public ::testing::Test {
 protected:
  void SetUp() override {
    hooks = std::make_unique<HookLog>();
    g_hooks = hooks.get();
    state = std::make_unique<ViewerState>();
    state->dialogs = &dialogs;
    state->dlg_main = dialogs.init_dialog(101);
    ASSERT_NE(state->dlg_main, nullptr);
    // Creating the dialog may leave calls in the log; clearing it makes the worker's first message
    // the first entry.
    dialogs.clear_calls();
    install_hooks(*state);
  }
  void TearDown() override { g_hooks = nullptr; }
  void load_step_index() {
    ASSERT_TRUE(load_example(*state, example_path("step_index/step_index.fbb")));
  }
  // Members are destroyed in reverse order, so the state goes first, while the dialog layer it
  // points to and the hook log still exist.
  std::unique_ptr<HookLog> hooks;
  platform::MemoryDialogLayer dialogs;
  std::unique_ptr<ViewerState> state;
};

constexpr ViewBox kSymmetric{-15.0f, 15.0f, -15.0f, 15.0f};

TEST_F(GridWorker, ExtremalTablesAndFluxNorm) {
  load_step_index();
  state->settings.ignore_cladding = false;  // all four regions in the box
  const int n = 21;
  state->run.computation_busy = true;
  field_grid_thread(*state, n, kSymmetric, 2);
  const ExtremalTables& t = state->extremal;

  for (int f = 1; f <= 3; ++f) {
    for (int c = 1; c <= 8; ++c) {
      for (int r = 1; r <= 3; ++r) {
        const double q = t.max_at(f, c, 1, r, 2);
        EXPECT_EQ(t.max_at(f, c, 2, r, 2), q);
        EXPECT_EQ(t.max_at(f, c, 3, r, 2), q);
        EXPECT_EQ(q, t.max_at(f, 1, 1, 1, 2));  // the same for every component and region
        for (int p : {1, 2, 3}) EXPECT_EQ(t.min_at(f, c, p, r, 2), 0.0);
        EXPECT_EQ(t.min_at(f, c, 5, r, 2), t.min_at(f, c, 5, r, 1));
        EXPECT_EQ(t.max_at(f, c, 5, r, 2), t.max_at(f, c, 5, r, 1));
        for (int m = 1; m <= 2; ++m) {
          EXPECT_EQ(t.min_at(f, c, 4, r, m), -3.1415927410125732);
          EXPECT_EQ(t.max_at(f, c, 4, r, m), 3.1415927410125732);
        }
        // Points lie inside the inner radius: no region keeps its start values.
        EXPECT_NE(t.min_at(f, c, 1, r, 1), 1e100);
        EXPECT_NE(t.max_at(f, c, 3, r, 1), -1e100);
      }
      // Slot 7 is 0 everywhere: counted as 1e-60, left out of the log part.
      EXPECT_EQ(t.min_at(f, 7, 1, 1, 1), 1e-60);
      EXPECT_EQ(t.max_at(f, 7, 3, 3, 1), 1e-60);
      EXPECT_EQ(t.min_at(f, 7, 2, 1, 1), 0.0);
      EXPECT_EQ(t.min_at(f, 7, 5, 1, 1), 1e100);
      EXPECT_EQ(t.max_at(f, 7, 5, 1, 1), -1e100);
    }
  }
  // Region codes: 1 only in the whole box, 3 and 4 inside the inner radius.
  EXPECT_EQ(t.min_at(1, 8, 1, 1, 1), 1.0);
  EXPECT_EQ(t.max_at(1, 8, 1, 1, 1), 4.0);
  EXPECT_EQ(t.min_at(1, 8, 1, 2, 1), 2.0);
  EXPECT_EQ(t.min_at(1, 8, 1, 3, 1), 3.0);

  // The flux norm squared is the sum of |E|^2 / 2 over the points inside R_a.
  const FieldGridSet& g = state->grids;
  double sum[3] = {0, 0, 0};
  double largest = 0.0;
  const FieldGrid* grids[3] = {&g.e_grid, &g.h_grid, &g.s_grid};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      if (g.e_grid.at(i, j, 8).real() < 3.0) continue;
      for (int f = 0; f < 3; ++f) {
        double a = 0.0;
        for (int c = 1; c <= 3; ++c) a += std::norm(grids[f]->at(i, j, c));
        sum[f] += a / 2.0;
      }
      largest = std::max(largest, std::abs(g.e_grid.at(i, j, 1).real()));
    }
  for (int f = 0; f < 3; ++f)
    EXPECT_NEAR(t.max_at(f + 1, 1, 1, 1, 2), std::sqrt(sum[f]), 1e-12 * std::sqrt(sum[f]));
  EXPECT_EQ(t.max_at(1, 1, 1, 3, 1), largest);

  // The middle point of a symmetric box with odd N is the axis, with the centre limit.
  EXPECT_NEAR(g.e_grid.at(11, 11, 1).real(), testing::kStepIndexScale, 1e-12);
  EXPECT_EQ(g.computed_resolution, n);
  EXPECT_TRUE(g.computed_box == kSymmetric);
  EXPECT_FALSE(state->run.computation_busy);
  EXPECT_TRUE(state->run.interp_cache_invalid);
}

TEST_F(GridWorker, ExactZeroStaysInGridAndCountsAsTinyValue) {
  load_step_index();
  // Only the H_z half: E_z is exactly 0 at every point.
  auto& co = state->loaded.coefficients;
  for (auto* v : {&co.a1, &co.a2, &co.o1, &co.o2, &co.o3, &co.o4, &co.o5})
    for (int k = 0; k < 3; ++k) (*v)[std::size_t(k)] = 0.0;
  field_grid_thread(*state, 9, kSymmetric, 1);
  EXPECT_EQ(state->grids.e_grid.at(3, 4, 3), Complex(0.0, 0.0));
  EXPECT_EQ(state->extremal.min_at(1, 3, 3, 1, 1), 1e-60);
  EXPECT_EQ(state->extremal.max_at(1, 3, 3, 1, 1), 1e-60);
  EXPECT_EQ(state->extremal.min_at(1, 3, 5, 1, 1), 1e100);
}

TEST_F(GridWorker, NoPointInsideInnerRadius) {
  load_step_index();
  state->settings.ignore_cladding = false;
  // The corner nearest the axis is at 16 x sqrt(2), about 22.6, beyond the inner radius, so region
  // 3 receives no sample and keeps its start values.
  field_grid_thread(*state, 5, ViewBox{16.0f, 18.0f, 16.0f, 18.0f}, 3);
  const ExtremalTables& t = state->extremal;
  for (int f = 1; f <= 3; ++f)
    for (int c = 1; c <= 8; ++c) {
      EXPECT_EQ(t.min_at(f, c, 1, 3, 1), 1e100);
      EXPECT_EQ(t.max_at(f, c, 3, 3, 1), -1e100);
      // The norm is a sum over no points and so ends as 0, not as a start value.
      EXPECT_EQ(t.max_at(f, c, 1, 1, 2), 0.0);
    }
  EXPECT_EQ(t.min_at(1, 8, 1, 1, 1), 1.0);
}

// Also on a system short of threads: the pool takes the threads it gets, down to
// none, when this thread computes every row.
TEST_F(GridWorker, ResultDoesNotDependOnThreadCount) {
  load_step_index();
  state->settings.ignore_cladding = false;
  const ViewBox box{-16.0f, 15.0f, -14.5f, 16.5f};
  field_grid_thread(*state, 37, box, 1);
  const FieldGridSet one = state->grids;
  const ExtremalTables one_tables = state->extremal;
  struct Case {
    int threads, can_start;
  } cases[] = {{4, 4}, {7, 7}, {6, 0}, {6, 1}, {6, 3}};
  state->run.seams.starting_thread = testing::limited_threads;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.threads) + " threads, " + std::to_string(c.can_start) +
                 " can start");
    testing::threads_left() = c.can_start;
    hooks->calls.clear();
    state->run.computation_busy = true;
    field_grid_thread(*state, 37, box, c.threads);
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"redraw", "enable"}));
    EXPECT_FALSE(state->run.computation_busy);
    EXPECT_TRUE(testing::same_grid_bits(one, state->grids));
    EXPECT_EQ(std::memcmp(&one_tables, &state->extremal, sizeof one_tables), 0);
  }
}

// The richer structure: 36 cylinders in three rings, all four regions, complex
// transverse wavenumbers; rows of very different cost.
TEST_F(GridWorker, HexagonalResultDoesNotDependOnThreadCount) {
  ASSERT_TRUE(load_example(*state, example_path("hexagonal/hexagonal.fbb")));
  ASSERT_EQ(state->loaded.structure.cylinders.group_count, 5);
  EXPECT_FALSE(state->settings.ignore_cladding);
  const ViewBox box{-10.0f, 10.0f, -10.0f, 10.0f};
  field_grid_thread(*state, 41, box, 1);
  const FieldGridSet one = state->grids;
  const ExtremalTables one_tables = state->extremal;
  // Every region is met, and every sample is finite.
  EXPECT_EQ(one_tables.min_at(1, 8, 1, 1, 1), 1.0);
  EXPECT_EQ(one_tables.max_at(1, 8, 1, 1, 1), 4.0);
  EXPECT_EQ(one_tables.min_at(1, 8, 1, 2, 1), 2.0);
  for (const Complex& v : one.s_grid.values) ASSERT_TRUE(std::isfinite(std::abs(v)));
  field_grid_thread(*state, 41, box, 4);
  EXPECT_EQ(std::memcmp(one.e_grid.values.data(), state->grids.e_grid.values.data(),
                        one.e_grid.values.size() * 16),
            0);
  EXPECT_EQ(std::memcmp(one.s_grid.values.data(), state->grids.s_grid.values.data(),
                        one.s_grid.values.size() * 16),
            0);
  EXPECT_EQ(std::memcmp(&one_tables, &state->extremal, sizeof one_tables), 0);
}

// The run computes the matrix's cylinder waves from tables made for it; every value
// of every grid stays within rounding of the point synthesis, which asks the library:
// 1e-13 of the field's largest modulus, over all four regions of the hexagonal mode.
TEST_F(GridWorker, HexagonalGridAgreesWithThePointSynthesisToRounding) {
  ASSERT_TRUE(load_example(*state, example_path("hexagonal/hexagonal.fbb")));
  const float rb = float(state->loaded.structure.cladding.outer_radius);
  const ViewBox box{-rb, rb, -rb, rb};
  const int n = 45;
  field_grid_thread(*state, n, box, 3);
  const FieldGrid* grids[3] = {&state->grids.e_grid, &state->grids.h_grid, &state->grids.s_grid};
  double scale[3] = {0, 0, 0};
  for (int f = 0; f < 3; ++f)
    for (int c = 1; c <= 6; ++c)
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) scale[f] = std::max(scale[f], std::abs(grids[f]->at(i, j, c)));
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      const double x = double(box.xmin) + (double(box.xmax) - box.xmin) * (i - 1) / (n - 1);
      const double y = double(box.ymin) + (double(box.ymax) - box.ymin) * (j - 1) / (n - 1);
      PointField point[3];
      synthesize_fields_at_point(
          synthesis_inputs(state->loaded, state->settings.ignore_cladding, state->bessel_log.get()),
          point[0], point[1], point[2], std::sqrt(x * x + y * y), std::atan2(y, x), false);
      for (int f = 0; f < 3; ++f)
        for (int c = 1; c <= 8; ++c)
          ASSERT_LE(std::abs(grids[f]->at(i, j, c) - point[f][std::size_t(c - 1)]),
                    1e-13 * scale[f])
              << "field " << f << " component " << c << " at " << i << ", " << j;
    }
  }
}

// The tables against the extremes of the finished grids, taken value by value as the
// rules say: Re, Im, the modulus (an exact zero as 1e-60) and log10 of the modulus
// (zeros left out), over the regions each point counts in, from +-1e100. Equal to the
// bit, sign of zero included; the log part of both modes alike.
TEST_F(GridWorker, TablesHoldTheExtremesOfTheGridValues) {
  for (const char* fbb : {"hexagonal/hexagonal.fbb", "step_index/step_index.fbb"}) {
    SCOPED_TRACE(fbb);
    ASSERT_TRUE(load_example(*state, example_path(fbb)));
    state->settings.ignore_cladding = false;
    const ViewBox box{-11.0f, 10.0f, -10.0f, 12.0f};
    const int n = 33;
    field_grid_thread(*state, n, box, 3);
    const FieldGrid* grids[3] = {&state->grids.e_grid, &state->grids.h_grid, &state->grids.s_grid};
    ExtremalTables want;
    initialise_extremal_tables(want);
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        const double code = grids[0]->at(i, j, 8).real();
        const int regions = code == 1.0 ? 1 : code == 2.0 ? 2 : 3;
        for (int f = 1; f <= 3; ++f) {
          for (int c = 1; c <= 8; ++c) {
            const Complex g = grids[f - 1]->at(i, j, c);
            const bool zero = g == Complex(0.0, 0.0);
            const Complex v = zero ? Complex(1e-60, 0.0) : g;
            const double parts[5] = {v.real(), v.imag(), std::abs(v), 0.0, std::log10(std::abs(v))};
            for (int r = 1; r <= regions; ++r) {
              for (int p : {1, 2, 3, 5}) {
                if (p == 5 && zero) continue;
                double& lo = want.min_at(f, c, p, r, 1);
                double& hi = want.max_at(f, c, p, r, 1);
                if (parts[p - 1] < lo) lo = parts[p - 1];
                if (parts[p - 1] > hi) hi = parts[p - 1];
              }
            }
          }
        }
      }
    }
    const ExtremalTables& got = state->extremal;
    for (int f = 1; f <= 3; ++f)
      for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 3; ++r) {
          for (int p : {1, 2, 3, 5}) {
            for (const auto& [a, b] :
                 {std::pair{got.min_at(f, c, p, r, 1), want.min_at(f, c, p, r, 1)},
                  std::pair{got.max_at(f, c, p, r, 1), want.max_at(f, c, p, r, 1)}})
              EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0)
                  << a << " " << b << " field " << f << " c " << c << " p " << p << " r " << r;
          }
          EXPECT_EQ(got.min_at(f, c, 5, r, 2), want.min_at(f, c, 5, r, 1));
          EXPECT_EQ(got.max_at(f, c, 5, r, 2), want.max_at(f, c, 5, r, 1));
        }
  }
}

TEST_F(GridWorker, ProgressStatusAndHooksInOrder) {
  load_step_index();
  const int n = 6;
  state->run.computation_busy = true;
  field_grid_thread(*state, n, kSymmetric, 4);
  // Index -16 sets the lower end of the bar and -8 the upper end, as the bar's state shows further
  // down; -9 sets the position.
  std::vector<std::string> expected = {"1038 -16 1", "1038 -8 6", "1039 set_text Computing...",
                                       "flush"};
  // Four threads share the six rows, yet the positions must arrive as 1, 2, ... 6 without gaps or
  // swaps, each followed by a flush.
  for (int i = 1; i <= n; ++i) {
    expected.push_back("1038 -9 " + std::to_string(i));
    expected.push_back("flush");
  }
  // The full position is sent once more, then the bar goes back to 0 and the status text changes
  // before the last flush.
  for (const char* s : {"1038 -9 6", "flush", "1038 -9 0", "1039 set_text Ready", "flush"})
    expected.push_back(s);
  EXPECT_EQ(main_dialog_calls(dialogs), expected);
  const auto bar = dialogs.control(101, 1038);
  ASSERT_TRUE(bar.has_value());
  EXPECT_EQ(bar->progress_min, 1);
  EXPECT_EQ(bar->progress_max, n);
  EXPECT_EQ(bar->progress_pos, 0);
  EXPECT_EQ(dialogs.control(101, 1039)->text, "Ready");
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"redraw", "enable"}));
}

TEST_F(GridWorker, StructureViewOnlyRedrawsAndReenables) {
  load_step_index();
  // A one-point grid with eight slots of value 2 serves as a marker: it must survive, which shows
  // that structure view computes no grid.
  state->grids.e_grid.side = 1;
  state->grids.e_grid.values.assign(8, Complex(2.0, 0.0));
  state->run.structure_view = true;
  state->run.computation_busy = true;
  field_grid_thread(*state, 9, kSymmetric, 2);
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"redraw", "enable", "disable tools"}));
  EXPECT_EQ(state->grids.e_grid.side, 1);
  EXPECT_EQ(state->grids.e_grid.values[0], Complex(2.0, 0.0));
  // The box size is still taken over without a grid: 15 - (-15) = 30.
  EXPECT_FLOAT_EQ(state->grids.box_width, 30.0f);
  EXPECT_TRUE(main_dialog_calls(dialogs).empty());
  EXPECT_FALSE(state->run.computation_busy);
}

TEST_F(GridWorker, WithoutModeOnlyRedrawsAndReenables) {
  state->run.computation_busy = true;
  field_grid_thread(*state, 9, kSymmetric, 2);
  // Unlike structure view, a state without a mode does not disable the tool buttons.
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"redraw", "enable"}));
  EXPECT_FALSE(state->grids.e_grid.present());
  EXPECT_TRUE(state->run.interp_cache_invalid);
}

TEST_F(GridWorker, StartRunsOnceAndTakesSettingsOfItsStart) {
  load_step_index();
  state->settings.grid_resolution = 15;
  state->settings.view_box = kSymmetric;
  state->run.computation_busy = true;
  // The busy flag is the guard against a second run. A start that got through would have logged
  // "disable".
  start_field_grid_thread(*state);  // busy: nothing happens
  EXPECT_TRUE(hooks->calls.empty());
  state->run.computation_busy = false;

  start_field_grid_thread(*state);
  state->settings.grid_resolution = 99;  // a change during the run is not taken
  // "enable" is the last hook of a run, so the grids and flags are complete once it is logged;
  // reading them earlier would race with the worker.
  ASSERT_TRUE(hooks->wait_for("enable"));
  EXPECT_EQ(hooks->calls.front(), "disable");
  EXPECT_EQ(state->grids.computed_resolution, 15);
  EXPECT_FALSE(state->run.computation_busy);
  // No thread is left to join, which is why the end is awaited through the hook.
  EXPECT_FALSE(state->run.worker_thread.joinable());
}

// Not even the worker's own thread starts: the run takes place on the caller's, and
// its end comes before the start returns.
TEST_F(GridWorker, AWorkerThatCannotStartRunsOnTheCallingThread) {
  load_step_index();
  state->settings.grid_resolution = 9;
  state->settings.view_box = kSymmetric;
  state->run.seams.starting_thread = testing::refuse_thread;
  start_field_grid_thread(*state);
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"disable", "redraw", "enable"}));
  EXPECT_FALSE(state->run.computation_busy);
  EXPECT_EQ(state->grids.computed_resolution, 9);
  EXPECT_EQ(state->grids.e_grid.side, 9);
}

// The memory a test leaves the workers for one request.
std::size_t g_allocation_limit = 0;
void limited_allocation(std::size_t bytes) {
  if (bytes > g_allocation_limit) throw std::bad_alloc();
}

// Beside its grids a run needs room for its threads' stacks (8 MiB each) and first
// allocations (32 MiB): with less it takes fewer threads, down to none; with no room
// even for that it counts as not fitting, and the previous grids and tables stay.
TEST_F(GridWorker, ARunTakesTheThreadsThereIsRoomFor) {
  load_step_index();
  const ViewBox box{-16.0f, 15.0f, -14.5f, 16.5f};
  field_grid_thread(*state, 31, box, 1);
  const FieldGridSet one = state->grids;
  const ExtremalTables one_tables = state->extremal;
  state->run.seams.allocating = limited_allocation;
  state->run.seams.starting_thread = testing::limited_threads;
  struct Case {
    std::size_t limit_mib;
    int side, started;
  } cases[] = {{40, 31, 1}, {32, 31, 0}, {31, 29, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit_mib) + " MiB");
    g_allocation_limit = c.limit_mib << 20;
    testing::threads_left() = 100;
    dialogs.clear_calls();
    state->run.computation_busy = true;
    field_grid_thread(*state, c.side, box, 6);
    EXPECT_EQ(100 - testing::threads_left(), c.started);
    EXPECT_FALSE(state->run.computation_busy);
    EXPECT_EQ(state->grids.computed_resolution, 31);
    EXPECT_TRUE(testing::same_grid_bits(one, state->grids));
    EXPECT_EQ(std::memcmp(&one_tables, &state->extremal, sizeof one_tables), 0);
  }
  EXPECT_EQ(dialogs.control(101, 1039)->text, "Not enough memory for this resolution.");
}

}  // namespace
}  // namespace viewer
