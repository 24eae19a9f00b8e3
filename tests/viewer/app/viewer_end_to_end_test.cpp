// The viewer's sequence over the Qt layers, offscreen: the example mode loaded from
// the command line, then clicks, keys, "Zoom now" and the ways of ending.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/qt/application.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/main_thread_queue.h"
#include "platform/qt/map_window.h"
#include "platform/qt/qt_dialog_layer.h"
#include "platform/scripted_message_boxes.h"
#include "tests/platform/qt/event_pump.h"
#include "textio/fixed_form.h"
#include "viewer/colour_map.h"
#include "viewer/front_end.h"
#include "viewer/map_render.h"
#include "viewer/map_transforms.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/process_state.h"
#include "viewer/startup.h"

namespace viewer {
namespace {

// Strips blanks at both ends, but not tabs. Dialog texts and expected values both pass through it,
// so the padding of a fixed-width field does not matter in a comparison.
std::string trimmed(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  return t;
}

const std::string kExample =
    std::string(LUMORRA_SOURCE_DIR) + "/examples/step_index/step_indexb.dat";

// Each test starts with the example mode loaded at resolution 50 and its map computed, because
// SetUp waits for the viewer to be ready. Tests act through click, type, mouse and key, which run
// the event loop for a short while afterwards; an action that starts a computation needs a further
// wait before its results are read.
class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs an application object before any widget exists, so this comes before the viewer is
    // started.
    platform::qt::ensure_application();
    // The hook just records the code, so the test process lives on and the test can compare it.
    window.set_exit_hook([this](int code) { exit_code = code; });
    ASSERT_TRUE(
        start_viewer(state, {&dialogs, &boxes, &files, &window, &queue}, {"-r50", kExample}));
    ASSERT_TRUE(wait_ready());
  }

  // A computation may still be running when a test ends. It is waited for first, since the state
  // it belongs to is unbound here and destroyed with the fixture.
  void TearDown() override {
    pump_until([this] { return !state.run.computation_busy; });
    pump(100);
    bind_process_state(nullptr);
  }

  void pump(int ms) { qt_test::pump_for(ms); }
  bool pump_until(const std::function<bool()>& done, int ms = 60000) {
    return qt_test::pump_until(done, ms);
  }

  // "Ready", no worker, and its last requests (controls, paint) handled.
  bool wait_ready() {
    const bool ok = pump_until([this] {
      return text(101, main_ids::kStatus) == "Ready" && !state.run.computation_busy &&
             enabled(101, main_ids::kZoomNow);
    });
    pump(100);
    return ok;
  }

  // 101 is the main dialog; any other number gives the tools dialog, which the tests call 105.
  platform::Dialog& dialog(int id) { return id == 101 ? *state.dlg_main : *state.dlg_tools; }
  std::string text(int d, int id) {
    std::string t;
    dialogs.get_text(dialog(d), id, t);
    return trimmed(t);
  }
  bool enabled(int d, int id) {
    bool on = false;
    dialogs.get_logical(dialog(d), id, on, platform::kIndexEnabled);
    return on;
  }
  // Qt ignores click() on a disabled button, so the control must be enabled by then. A failed
  // assertion leaves this helper but not the calling test, which goes on.
  void click(int d, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialogs.widget(dialog(d), id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
    pump(20);
  }
  void type(int d, int id, const std::string& t) {
    dialogs.set_text(dialog(d), id, t);
    pump(20);
  }

  QWidget* map() { return window.widget(); }
  // Renders the widget afresh on every call and drops the alpha byte, leaving 0xRRGGBB.
  std::uint32_t map_pixel(int x, int y) {
    const QImage image = map()->grab().toImage();
    return image.pixel(x, y) & 0xFFFFFFu;
  }
  // The buttons argument holds what is still down after the event, hence none for a release.
  void mouse(QEvent::Type type, Qt::MouseButton button, int x, int y) {
    const QPointF p(x, y);
    QMouseEvent e(type, p, map()->mapToGlobal(p), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(map(), &e);
    pump(50);
  }
  void key(int qt_key, const char* t) {
    QKeyEvent e(QEvent::KeyPress, qt_key, Qt::NoModifier, QString::fromLatin1(t));
    QApplication::sendEvent(map(), &e);
    pump(50);
  }

  // The colour the direct map gives grid point (i, j) with the current settings.
  std::uint32_t expected_colour(int i, int j) {
    const ViewSettings& v = state.settings;
    const FieldGrid& f = v.field_sel == 1   ? state.grids.e_grid
                         : v.field_sel == 2 ? state.grids.h_grid
                                            : state.grids.s_grid;
    // The extremal range is taken whatever the settings say, so the result matches the map only
    // while use_extremal_values is on.
    double lo = state.extremal.min_at(v.field_sel, v.component_sel, v.part_sel, v.region_sel,
                                      v.flux_norm_mode);
    const double hi = state.extremal.max_at(v.field_sel, v.component_sel, v.part_sel, v.region_sel,
                                            v.flux_norm_mode);
    // A flat range is widened downwards: with both ends at 2, lo becomes about 1.9. The float
    // constant widened to double is slightly more than 0.1, and colours are compared exactly.
    if (lo == hi) lo = hi - double(0.1f);
    const double value = displayed_part(f.at(i, j, v.component_sel), v.part_sel);
    const ColourSettings c{v.colour, v.inverse_colours, v.contour, v.interpolate};
    return platform::colorref_to_pixel(value_to_colorref(c, value, lo, hi));
  }

  platform::qt::QtDialogLayer dialogs;
  platform::ScriptedMessageBoxes boxes;
  platform::qt::QtFileDialogs files;
  platform::qt::QtMapWindow window;
  platform::qt::QtMainThreadQueue queue;
  // Declared after the layers it is started with, so it is destroyed before them.
  ViewerState state;
  std::optional<int> exit_code;
};

TEST_F(EndToEnd, CommandLineLoadShowsTheModeAndItsMap) {
  EXPECT_EQ(state.grids.computed_resolution, 50);
  EXPECT_EQ(text(101, 1019), "50");
  EXPECT_EQ(dialogs.window(dialog(101))->windowTitle().toStdString(), "Lumorra : step_indexb.dat");
  EXPECT_EQ(map()->windowTitle().toStdString(), "step_indexb.dat");
  struct Case {
    int id;
    const char* text;
  } info[] = {{1043, "step_index_pos.txt"},
              {1050, "Mode seeking"},
              {1044, "No symmetries"},
              {1045, "NA"},
              {1046, "(1.4473080423733,0.00000E+00)"},
              {1047, "1.55000000000000"},
              {1048, "1"},
              {1049, "1"},
              {1052, "NA"},
              {1060, "200"},
              {1061, "200"}};
  for (const Case& c : info) EXPECT_EQ(text(101, c.id), c.text) << c.id;
  EXPECT_TRUE(boxes.requests.empty());
  EXPECT_TRUE(enabled(105, tools_ids::kBlochCompute));
}

TEST_F(EndToEnd, MapPixelsShowTheGridValuesInTheColourMap) {
  // The extremal range and the colour ramp, ticked as a user does.
  click(101, 1041);
  click(101, 1087);
  ASSERT_TRUE(wait_ready());
  // expected_colour relies on the extremal range, so the test stops here if the clicks did not
  // switch it on.
  ASSERT_TRUE(state.settings.use_extremal_values && state.settings.colour);
  const MapFrame f = map_frame(state);
  int coloured = 0;
  for (auto [i, j] : {std::pair{25, 25}, {2, 49}, {15, 15}, {32, 27}, {49, 45}, {26, 33}}) {
    // The middle of the cell, away from the edges it shares with its neighbours.
    const PixelRect r = grid_cell_rect(f, i, j);
    // The map is 200 pixels wide and high, so an edge cell spanning 198 to 202 is sampled at 199
    // rather than 200.
    const int x = std::clamp((r.left + r.right) / 2, 0, 199);
    const int y = std::clamp((r.top + r.bottom) / 2, 0, 199);
    const std::uint32_t want = expected_colour(i, j);
    EXPECT_EQ(map_pixel(x, y), want) << x << "," << y;
    coloured += want != 0;
  }
  // At least four of the six expected colours must differ from black; otherwise a map left black
  // could pass.
  EXPECT_GE(coloured, 4);
}

TEST_F(EndToEnd, RightClickShowsCoordinatesAndValue) {
  mouse(QEvent::MouseButtonPress, Qt::RightButton, 150, 40);
  const MapFrame f = map_frame(state);
  double x = 0, y = 0;
  pixel_to_world(f, 150, 40, x, y);
  std::int32_t i = 0, j = 0;
  pixel_to_grid_index(f, 150, 40, i, j);
  // The selection is untouched since the start, so the value shown must come from component 3 of
  // s_grid, part 1.
  const double v = displayed_part(state.grids.s_grid.at(i, j, 3), 1);
  EXPECT_EQ(text(101, main_ids::kCursorX), trimmed(textio::format_fields("(F8.4)", {x})));
  EXPECT_EQ(text(101, main_ids::kCursorY), trimmed(textio::format_fields("(F8.4)", {y})));
  EXPECT_EQ(text(101, main_ids::kCursorValue), trimmed(textio::format_fields("(ES11.4)", {v})));
  EXPECT_NE(v, 0.0);
}

TEST_F(EndToEnd, LeftClickOnTheCoreNamesAndHighlightsIt) {
  click(101, 1040);  // "Draw Cylinders"
  ASSERT_TRUE(wait_ready());
  // The release alone selects a cylinder; no press is sent. Pixel (100, 100) is the middle of the
  // map.
  mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 100, 100);
  const std::string status = text(101, main_ids::kStatus);
  EXPECT_EQ(status.rfind("Cylinder (001,01) [n=", 0), 0u) << status;
  EXPECT_EQ(state.loaded.structure.cylinders.cell(1, 1).colour, kColourHighlight);
  EXPECT_EQ(text(105, tools_ids::kWijngaardPrimary), "1");
  // The repaint after the click shows the red outline on the field.
  const Cylinder& core = state.loaded.structure.cylinders.cell(1, 1);
  // The top of the core's outline, for a core centred on the origin. Five pixels in a column are
  // searched, from py - 2 to py + 2, to allow for rounding and line placement.
  std::int32_t px = 0, py = 0;
  world_to_pixel(map_frame(state), 0.0, core.radius, px, py);
  bool red = false;
  for (int dy = -2; dy <= 2; ++dy) red = red || map_pixel(px, py + dy) == 0xFF0000u;
  EXPECT_TRUE(red);
}

TEST_F(EndToEnd, ZoomNowWithFactorTwoRecomputesOverTheNewBox) {
  // A copy, because the zoom changes the box in the settings.
  const ViewBox before = state.settings.view_box;
  mouse(QEvent::MouseButtonPress, Qt::RightButton, 100, 100);
  type(101, 1026, "2");
  click(101, main_ids::kZoomNow);
  ASSERT_TRUE(wait_ready());
  const ViewBox& b = state.settings.view_box;
  EXPECT_NEAR(b.xmax - b.xmin, (before.xmax - before.xmin) / 2, 1e-3 * (before.xmax - before.xmin));
  // The sum is twice the centre's y, so the centre may be off by half a percent of the new height.
  // With the height halved, that is half a pixel of the old 200-pixel map.
  EXPECT_NEAR(b.ymax + b.ymin, 0.0, 1e-2 * (b.ymax - b.ymin));
  // Exact equality: the grids must have been computed for the very box now shown.
  EXPECT_EQ(state.grids.computed_box, b);
  EXPECT_EQ(state.grids.computed_resolution, 50);
}

TEST_F(EndToEnd, KeysToggleInterpolateAndEscEndsWithZero) {
  key(Qt::Key_I, "i");
  EXPECT_TRUE(state.settings.interpolate);
  bool ticked = false;
  dialogs.get_logical(dialog(101), 1097, ticked);
  EXPECT_TRUE(ticked);
  // The first toggle may have started a computation, which has to end before the key is sent
  // again.
  ASSERT_TRUE(pump_until([this] { return !state.run.computation_busy; }));
  key(Qt::Key_I, "i");
  EXPECT_FALSE(state.settings.interpolate);
  key(Qt::Key_R, "r");
  EXPECT_FALSE(exit_code.has_value());
  key(Qt::Key_Escape, "\x1b");
  EXPECT_EQ(exit_code, 0);
}

TEST_F(EndToEnd, ExitEndsWithZero) {
  click(101, 30001);
  pump(50);
  EXPECT_EQ(exit_code, 0);
}

TEST_F(EndToEnd, TheMapsCloseBoxReturnsOne) {
  // Posted beforehand because run_message_loop does not return until the loop ends; the close is
  // then handled inside the loop. This way out is reported by the return value 1 and leaves the
  // exit hook uncalled.
  platform::qt::post_to_main([this] { map()->close(); });
  EXPECT_EQ(run_message_loop(state), 1);
  EXPECT_FALSE(exit_code.has_value());
}

}  // namespace
}  // namespace viewer
