#include "viewer/display_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_dialog_layer.h"
#include "platform/scripted_message_boxes.h"
#include "tests/viewer/mode/worker_hooks.h"
#include "textio/free_form.h"

namespace viewer {
namespace {

using testing::worker_counts;

class DisplaySettings : public ::testing::Test {
 protected:
  void SetUp() override {
    state.dialogs = &layer;
    state.dlg_main = layer.init_dialog(101);
    state.dlg_tools = layer.init_dialog(105);
    state.message_boxes = &boxes;
    testing::install_worker_hooks(state);
    layer.show_modeless(*state.dlg_main);
    for (int id : {ids::kXmin, ids::kYmin}) put(id, "-1");
    for (int id : {ids::kXmax, ids::kYmax}) put(id, "1");
    put(ids::kResolution, "21");
    put(ids::kZoom, "1");
    layer.set_integer(*state.dlg_main, ids::kFieldCombo, 1);
    layer.set_integer(*state.dlg_main, ids::kComponentCombo, 3);
    layer.set_integer(*state.dlg_main, ids::kPartCombo, 1);
  }

  void TearDown() override { ASSERT_TRUE(testing::wait_for_workers()); }

  void put(int id, std::string_view text) { layer.set_text(*state.dlg_main, id, text); }
  std::string text(int id) {
    std::string t;
    layer.get_text(*state.dlg_main, id, t);
    return t;
  }
  bool ticked(int id) { return layer.control(101, id)->checked; }
  bool enabled(int id) { return layer.control(101, id)->enabled; }
  void tick(int id, bool on) { layer.set_logical(*state.dlg_main, id, on); }
  void read() { read_view_settings(state); }
  // The state after a run over the current settings, as the worker leaves it.
  void computed() {
    read();
    state.grids.computed_resolution = state.settings.grid_resolution;
    state.grids.computed_box = state.settings.view_box;
  }

  platform::MemoryDialogLayer layer;
  platform::ScriptedMessageBoxes boxes;
  ViewerState state;
};

TEST_F(DisplaySettings, BoxIsOrderedWidenedAndRoundedToFourDigits) {
  struct Case {
    const char *left, *right;
    float xmin, xmax;
    const char *left_text, *right_text;
  };
  const Case cases[] = {
      {"2", "1", 1.0f, 2.0f, " 1.000E+00", " 2.000E+00"},
      {"3", "3", 3.0f, 3.1f, " 3.000E+00", " 3.100E+00"},
      {"1.23456", "9", 1.235f, 9.0f, " 1.235E+00", " 9.000E+00"},
  };
  for (const Case& c : cases) {
    put(ids::kXmin, c.left);
    put(ids::kXmax, c.right);
    read();
    EXPECT_EQ(state.settings.view_box.xmin, c.xmin) << c.left;
    EXPECT_EQ(state.settings.view_box.xmax, c.xmax) << c.right;
    EXPECT_EQ(text(ids::kXmin), c.left_text);
    EXPECT_EQ(text(ids::kXmax), c.right_text);
  }
  EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(DisplaySettings, EmptyBoxEditKeepsTheValueAndNonNumberIsReported) {
  read();
  put(ids::kYmax, "");
  put(ids::kXmin, "left");
  read();
  EXPECT_EQ(state.settings.view_box.ymax, 1.0f);
  EXPECT_EQ(state.settings.view_box.xmin, -1.0f);
  EXPECT_EQ(text(ids::kXmin), "-1.000E+00");
  ASSERT_EQ(boxes.requests.size(), 1u);
  EXPECT_NE(boxes.requests[0].text.find("Left"), std::string::npos);
  EXPECT_EQ(boxes.requests[0].icon, platform::Icon::error);
}

TEST_F(DisplaySettings, NullBoxValueKeepsTheValue) {
  read();
  put(ids::kXmin, "/");
  put(ids::kYmax, ",");
  read();
  EXPECT_EQ(state.settings.view_box.xmin, -1.0f);
  EXPECT_EQ(state.settings.view_box.ymax, 1.0f);
  EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(DisplaySettings, ResolutionIsClamped) {
  struct Case {
    const char* typed;
    int resolution;
  };
  // A null value ("," or "/") keeps the value, like an empty edit.
  const Case cases[] = {{"3", 5}, {"1200", 999}, {"101", 101}, {"", 101}, {"/", 101}, {",", 101}};
  for (const Case& c : cases) {
    put(ids::kResolution, c.typed);
    read();
    EXPECT_EQ(state.settings.grid_resolution, c.resolution) << c.typed;
    EXPECT_EQ(text(ids::kResolution), textio::list_text({c.resolution}));
  }
  put(ids::kResolution, "12x");
  read();
  EXPECT_EQ(state.settings.grid_resolution, 101);
  ASSERT_EQ(boxes.requests.size(), 1u);
  EXPECT_NE(boxes.requests[0].text.find("Resolution"), std::string::npos);
}

TEST_F(DisplaySettings, ZoomNotAboveZeroBecomesOne) {
  for (const char* typed : {"0", "-2", ""}) {
    state.settings.zoom_factor = 3.0f;
    put(ids::kZoom, typed);
    read();
    EXPECT_EQ(state.settings.zoom_factor, 1.0f) << typed;
    EXPECT_EQ(text(ids::kZoom), textio::list_text({1.0f}));
  }
  put(ids::kZoom, "2.5");
  read();
  EXPECT_EQ(state.settings.zoom_factor, 2.5f);
}

TEST_F(DisplaySettings, UserColourRange) {
  tick(ids::kUseExtremal, false);
  struct Case {
    const char *min, *max;
    float lo, hi;
    const char *min_text, *max_text;
  };
  const Case cases[] = {
      {"5", "1", 1.0f, 5.0f, " 0.100E+01", " 0.500E+01"},
      {"2", "2", 2.0f, 2.1f, " 0.200E+01", " 0.210E+01"},
      {"abc", "1", 0.0f, 1.0f, " 0.000E+00", " 0.100E+01"},
  };
  for (const Case& c : cases) {
    put(ids::kColourMin, c.min);
    put(ids::kColourMax, c.max);
    read();
    EXPECT_EQ(state.settings.colour_min, c.lo) << c.min;
    EXPECT_EQ(state.settings.colour_max, c.hi) << c.max;
    EXPECT_EQ(text(ids::kColourMin), c.min_text);
    EXPECT_EQ(text(ids::kColourMax), c.max_text);
    EXPECT_TRUE(enabled(ids::kColourMin));
  }
  EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(DisplaySettings, ExtremalRangeFromTablesUnlessBusy) {
  tick(ids::kUseExtremal, true);
  tick(ids::kNoCladding, false);
  tick(ids::kNoJacket, false);
  state.extremal.min_at(1, 3, 1, 1, 1) = -2.0;
  state.extremal.max_at(1, 3, 1, 1, 1) = 4.0;
  put(ids::kColourMin, "7");
  read();
  EXPECT_EQ(state.settings.region_sel, 1);
  EXPECT_EQ(text(ids::kColourMin), "-0.200E+01");
  EXPECT_EQ(text(ids::kColourMax), " 0.400E+01");
  EXPECT_FALSE(enabled(ids::kColourMin));
  EXPECT_EQ(state.settings.colour_min, 0.0f);  // the renderers read the tables

  state.extremal.max_at(1, 3, 1, 1, 1) = -2.0;
  read();
  EXPECT_EQ(text(ids::kColourMax), "-0.190E+01");

  state.run.computation_busy = true;
  state.extremal.max_at(1, 3, 1, 1, 1) = 8.0;
  read();
  EXPECT_EQ(text(ids::kColourMax), "-0.190E+01");
}

TEST_F(DisplaySettings, CladdingOptions) {
  tick(ids::kNoCladding, true);
  tick(ids::kNoJacket, false);
  read();
  EXPECT_TRUE(ticked(ids::kNoJacket));
  EXPECT_FALSE(enabled(ids::kNoJacket));
  EXPECT_EQ(state.settings.region_sel, 3);

  tick(ids::kIgnoreCladding, true);
  read();
  EXPECT_FALSE(ticked(ids::kNoJacket));
  EXPECT_FALSE(ticked(ids::kNoCladding));
  EXPECT_FALSE(enabled(ids::kNoJacket));
  EXPECT_FALSE(enabled(ids::kNoCladding));
  EXPECT_EQ(state.settings.region_sel, 1);

  tick(ids::kIgnoreCladding, false);
  read();
  EXPECT_TRUE(enabled(ids::kNoCladding));
  EXPECT_TRUE(enabled(ids::kNoJacket));
  tick(ids::kNoJacket, true);
  read();
  EXPECT_EQ(state.settings.region_sel, 2);
}

TEST_F(DisplaySettings, ContourFollowsInterpolate) {
  tick(ids::kContour, true);
  tick(ids::kInterpolate, false);
  read();
  EXPECT_FALSE(enabled(ids::kContour));
  EXPECT_TRUE(state.settings.contour);  // a disabled box keeps its tick
  tick(ids::kInterpolate, true);
  read();
  EXPECT_TRUE(enabled(ids::kContour));
}

TEST_F(DisplaySettings, BlochComponent) {
  layer.set_integer(*state.dlg_main, ids::kComponentCombo, 7);
  layer.set_integer(*state.dlg_main, ids::kFieldCombo, 3);
  read();
  EXPECT_EQ(state.settings.component_sel, 3);
  EXPECT_EQ(layer.control(101, ids::kComponentCombo)->selection, 3);

  layer.set_integer(*state.dlg_main, ids::kComponentCombo, 7);
  layer.set_integer(*state.dlg_main, ids::kFieldCombo, 2);
  read();
  EXPECT_EQ(state.settings.component_sel, 7);
  EXPECT_EQ(state.settings.bloch_field_sel, 2);
  EXPECT_EQ(layer.control(105, ids::kToolsBlochField)->selection, 2);
}

TEST_F(DisplaySettings, WindowSizeLabels) {
  state.map.client_width = 640;
  state.map.client_height = 48;
  read();
  EXPECT_EQ(text(ids::kWindowWidth), "         640");
  EXPECT_EQ(text(ids::kWindowHeight), "          48");
}

TEST_F(DisplaySettings, ChangeRedrawsOrRecomputes) {
  computed();
  struct Case {
    int control;
    const char* resolution;
    bool recompute;
  };
  const Case cases[] = {
      {ids::kDrawCylinders, "21", false},
      {ids::kIgnoreCladding, "21", true},
      {ids::kDrawCylinders, "23", true},  // resolution changed, box unchanged
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(testing::wait_for_workers());
    const int starts = worker_counts().starts;
    put(ids::kResolution, c.resolution);
    on_view_setting_changed(state, *state.dlg_main, c.control, platform::kKindClick);
    EXPECT_EQ(worker_counts().starts - starts, c.recompute ? 1 : 0) << c.control;
  }
  ASSERT_TRUE(testing::wait_for_workers());
  computed();
  put(ids::kXmax, "2");
  on_view_setting_changed(state, *state.dlg_main, ids::kFieldCombo, platform::kKindSelectionChange);
  EXPECT_EQ(worker_counts().starts, 3);
  ASSERT_TRUE(testing::wait_for_workers());
  on_view_setting_changed(state, *state.dlg_main, ids::kFieldCombo, platform::kKindInit);
  EXPECT_EQ(worker_counts().starts, 3);
}

TEST_F(DisplaySettings, InterpolatedImageInvalidatedOnlyByItsOwnControls) {
  tick(ids::kInterpolate, true);
  computed();
  struct Case {
    int control;
    bool invalid;
  };
  const Case cases[] = {{ids::kDrawCylinders, false},
                        {ids::kInverseColours, true},
                        {ids::kFieldCombo, false},
                        {ids::kRefresh, true},
                        {ids::kColour, true}};
  for (const Case& c : cases) {
    state.run.interp_cache_invalid = !c.invalid;
    on_view_setting_changed(state, *state.dlg_main, c.control, platform::kKindClick);
    EXPECT_EQ(state.run.interp_cache_invalid.load(), c.invalid) << c.control;
  }
  EXPECT_EQ(worker_counts().starts, 0);
}

}  // namespace
}  // namespace viewer
