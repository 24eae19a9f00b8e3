/*
 * Types texts and ticks into an in-memory main dialog, lets read_view_settings take them over, and
 * checks both the stored settings and what is written back to the controls. The last two tests go
 * through on_view_setting_changed, which reads the settings and then redraws or starts a worker;
 * hooks count the starts. Several tables of cases share one state from row to row, so a kept value
 * comes from the row before.
 */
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
    // A valid starting point for each test: the box from -1 to 1, resolution 21 and zoom 1. A test
    // then changes just the controls it is about.
    for (int id : {main_ids::kXmin, main_ids::kYmin}) put(id, "-1");
    for (int id : {main_ids::kXmax, main_ids::kYmax}) put(id, "1");
    put(main_ids::kResolution, "21");
    put(main_ids::kZoom, "1");
    // Field 1, component 3 and part 1 are also the first three indexes that the extremal range
    // test uses for its table entries.
    layer.set_integer(*state.dlg_main, main_ids::kFieldCombo, 1);
    layer.set_integer(*state.dlg_main, main_ids::kComponentCombo, 3);
    layer.set_integer(*state.dlg_main, main_ids::kPartCombo, 1);
  }

  // A worker still running would use state after the fixture is destroyed, so each test ends by
  // waiting for it.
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
    // Resolution and box are what a later change is compared with to decide whether the grid still
    // fits. No field values are filled in.
    state.grids.computed_resolution = state.settings.grid_resolution;
    state.grids.computed_box = state.settings.view_box;
  }

  // The layer and the boxes are declared before state, which points at them, so they are destroyed
  // after it.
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
  // Swapped bounds are put in order, and equal ones are widened by 0.1, so 3 and 3 become 3 to
  // 3.1. Rounding affects the setting as well as the text: 1.23456 is stored as 1.235.
  const Case cases[] = {
      {"2", "1", 1.0f, 2.0f, " 1.000E+00", " 2.000E+00"},
      {"3", "3", 3.0f, 3.1f, " 3.000E+00", " 3.100E+00"},
      {"1.23456", "9", 1.235f, 9.0f, " 1.235E+00", " 9.000E+00"},
  };
  for (const Case& c : cases) {
    put(main_ids::kXmin, c.left);
    put(main_ids::kXmax, c.right);
    read();
    EXPECT_EQ(state.settings.view_box.xmin, c.xmin) << c.left;
    EXPECT_EQ(state.settings.view_box.xmax, c.xmax) << c.right;
    EXPECT_EQ(text(main_ids::kXmin), c.left_text);
    EXPECT_EQ(text(main_ids::kXmax), c.right_text);
  }
  // Reordering, widening and rounding happen without a message.
  EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(DisplaySettings, EmptyBoxEditKeepsTheValueAndNonNumberIsReported) {
  // Stores SetUp's -1 and 1 first, as the values to fall back on.
  read();
  put(main_ids::kYmax, "");
  put(main_ids::kXmin, "left");
  read();
  EXPECT_EQ(state.settings.view_box.ymax, 1.0f);
  EXPECT_EQ(state.settings.view_box.xmin, -1.0f);
  EXPECT_EQ(text(main_ids::kXmin), "-1.000E+00");
  // One message for two edits: the empty one is passed over silently.
  ASSERT_EQ(boxes.requests.size(), 1u);
  // The typed text is "left" in lower case, so a match on "Left" can't be an echo of it and must
  // be the label.
  EXPECT_NE(boxes.requests[0].text.find("Left"), std::string::npos);
  EXPECT_EQ(boxes.requests[0].icon, platform::Icon::error);
}

TEST_F(DisplaySettings, NullBoxValueKeepsTheValue) {
  read();
  // A slash or a lone comma is a null value in list-directed input: it reads without an error but
  // supplies no number.
  put(main_ids::kXmin, "/");
  put(main_ids::kYmax, ",");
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
  // The range is 5 to 999: 3 is raised and 1200 lowered. The last three rows find the 101 stored
  // by the third, so they must stay behind it.
  for (const Case& c : cases) {
    put(main_ids::kResolution, c.typed);
    read();
    EXPECT_EQ(state.settings.grid_resolution, c.resolution) << c.typed;
    EXPECT_EQ(text(main_ids::kResolution), textio::list_text({c.resolution}));
  }
  put(main_ids::kResolution, "12x");
  read();
  EXPECT_EQ(state.settings.grid_resolution, 101);
  // The single message belongs to "12x"; clamping and null values in the loop raised none.
  ASSERT_EQ(boxes.requests.size(), 1u);
  EXPECT_NE(boxes.requests[0].text.find("Resolution"), std::string::npos);
}

TEST_F(DisplaySettings, ZoomNotAboveZeroBecomesOne) {
  for (const char* typed : {"0", "-2", ""}) {
    // Set to 3 so that the 1 must come from the read. Unlike the box and resolution edits, an
    // empty zoom doesn't keep the old value.
    state.settings.zoom_factor = 3.0f;
    put(main_ids::kZoom, typed);
    read();
    EXPECT_EQ(state.settings.zoom_factor, 1.0f) << typed;
    EXPECT_EQ(text(main_ids::kZoom), textio::list_text({1.0f}));
  }
  put(main_ids::kZoom, "2.5");
  read();
  EXPECT_EQ(state.settings.zoom_factor, 2.5f);
}

TEST_F(DisplaySettings, UserColourRange) {
  // Without this tick the colour range is taken from the two edits instead of the tables.
  tick(main_ids::kUseExtremal, false);
  struct Case {
    const char *min, *max;
    float lo, hi;
    const char *min_text, *max_text;
  };
  // The range is ordered and widened like the box, 2 and 2 giving 2 to 2.1. A text that is no
  // number counts as 0 here and raises no message, where a box edit would keep its value and
  // report it.
  const Case cases[] = {
      {"5", "1", 1.0f, 5.0f, " 0.100E+01", " 0.500E+01"},
      {"2", "2", 2.0f, 2.1f, " 0.200E+01", " 0.210E+01"},
      {"abc", "1", 0.0f, 1.0f, " 0.000E+00", " 0.100E+01"},
  };
  for (const Case& c : cases) {
    put(main_ids::kColourMin, c.min);
    put(main_ids::kColourMax, c.max);
    read();
    EXPECT_EQ(state.settings.colour_min, c.lo) << c.min;
    EXPECT_EQ(state.settings.colour_max, c.hi) << c.max;
    EXPECT_EQ(text(main_ids::kColourMin), c.min_text);
    EXPECT_EQ(text(main_ids::kColourMax), c.max_text);
    EXPECT_TRUE(enabled(main_ids::kColourMin));
  }
  EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(DisplaySettings, ExtremalRangeFromTablesUnlessBusy) {
  tick(main_ids::kUseExtremal, true);
  tick(main_ids::kNoCladding, false);
  tick(main_ids::kNoJacket, false);
  state.extremal.min_at(1, 3, 1, 1, 1) = -2.0;
  state.extremal.max_at(1, 3, 1, 1, 1) = 4.0;
  // The typed 7 has to give way to the table's -2.
  put(main_ids::kColourMin, "7");
  read();
  EXPECT_EQ(state.settings.region_sel, 1);
  EXPECT_EQ(text(main_ids::kColourMin), "-0.200E+01");
  EXPECT_EQ(text(main_ids::kColourMax), " 0.400E+01");
  EXPECT_FALSE(enabled(main_ids::kColourMin));
  EXPECT_EQ(state.settings.colour_min, 0.0f);  // the renderers read the tables

  // Equal extremes are widened by 0.1 for display, so -2 and -2 show a maximum of -1.9.
  state.extremal.max_at(1, 3, 1, 1, 1) = -2.0;
  read();
  EXPECT_EQ(text(main_ids::kColourMax), "-0.190E+01");

  state.run.computation_busy = true;
  state.extremal.max_at(1, 3, 1, 1, 1) = 8.0;
  read();
  // While a computation is busy the text stays as it was; reading the table would have shown
  // 0.800E+01.
  EXPECT_EQ(text(main_ids::kColourMax), "-0.190E+01");
}

TEST_F(DisplaySettings, CladdingOptions) {
  tick(main_ids::kNoCladding, true);
  tick(main_ids::kNoJacket, false);
  read();
  // Leaving out the cladding includes the jacket, so that box is ticked and locked, and region 3
  // is selected.
  EXPECT_TRUE(ticked(main_ids::kNoJacket));
  EXPECT_FALSE(enabled(main_ids::kNoJacket));
  EXPECT_EQ(state.settings.region_sel, 3);

  tick(main_ids::kIgnoreCladding, true);
  read();
  // Ignoring the cladding clears and locks both boxes, which brings the region back to 1.
  EXPECT_FALSE(ticked(main_ids::kNoJacket));
  EXPECT_FALSE(ticked(main_ids::kNoCladding));
  EXPECT_FALSE(enabled(main_ids::kNoJacket));
  EXPECT_FALSE(enabled(main_ids::kNoCladding));
  EXPECT_EQ(state.settings.region_sel, 1);

  tick(main_ids::kIgnoreCladding, false);
  read();
  // Unlocking doesn't bring the old ticks back. Both boxes are still clear, so ticking the jacket
  // alone gives region 2.
  EXPECT_TRUE(enabled(main_ids::kNoCladding));
  EXPECT_TRUE(enabled(main_ids::kNoJacket));
  tick(main_ids::kNoJacket, true);
  read();
  EXPECT_EQ(state.settings.region_sel, 2);
}

TEST_F(DisplaySettings, ContourFollowsInterpolate) {
  tick(main_ids::kContour, true);
  tick(main_ids::kInterpolate, false);
  read();
  EXPECT_FALSE(enabled(main_ids::kContour));
  EXPECT_TRUE(state.settings.contour);  // a disabled box keeps its tick
  tick(main_ids::kInterpolate, true);
  read();
  EXPECT_TRUE(enabled(main_ids::kContour));
}

TEST_F(DisplaySettings, BlochComponent) {
  layer.set_integer(*state.dlg_main, main_ids::kComponentCombo, 7);
  layer.set_integer(*state.dlg_main, main_ids::kFieldCombo, 3);
  read();
  // Component 7 isn't kept with field 3: the setting and the combo both change to 3.
  EXPECT_EQ(state.settings.component_sel, 3);
  EXPECT_EQ(layer.control(101, main_ids::kComponentCombo)->selection, 3);

  // Selected again because the read above replaced it in the combo.
  layer.set_integer(*state.dlg_main, main_ids::kComponentCombo, 7);
  layer.set_integer(*state.dlg_main, main_ids::kFieldCombo, 2);
  read();
  EXPECT_EQ(state.settings.component_sel, 7);
  EXPECT_EQ(state.settings.bloch_field_sel, 2);
  // The field chosen in the main dialog is copied to the tools dialog.
  EXPECT_EQ(layer.control(105, tools_ids::kBlochField)->selection, 2);
}

TEST_F(DisplaySettings, WindowSizeLabels) {
  state.map.client_width = 640;
  state.map.client_height = 48;
  read();
  // Right-aligned in 12 columns: nine blanks before 640, ten before 48.
  EXPECT_EQ(text(main_ids::kWindowWidth), "         640");
  EXPECT_EQ(text(main_ids::kWindowHeight), "          48");
}

TEST_F(DisplaySettings, ChangeRedrawsOrRecomputes) {
  computed();
  struct Case {
    int control;
    const char* resolution;
    bool recompute;
  };
  // The first two rows differ in the control alone: drawing the cylinders needs a repaint, while
  // ignoring the cladding changes the field and needs a new grid. The third row recomputes for its
  // resolution of 23, although its control by itself would just redraw.
  const Case cases[] = {
      {main_ids::kDrawCylinders, "21", false},
      {main_ids::kIgnoreCladding, "21", true},
      {main_ids::kDrawCylinders, "23", true},  // resolution changed, box unchanged
  };
  for (const Case& c : cases) {
    // The worker of the previous row must be finished before the next click, so that each start is
    // counted for its own row.
    ASSERT_TRUE(testing::wait_for_workers());
    const int starts = worker_counts().starts;
    put(main_ids::kResolution, c.resolution);
    on_view_setting_changed(state, *state.dlg_main, c.control, platform::kKindClick);
    EXPECT_EQ(worker_counts().starts - starts, c.recompute ? 1 : 0) << c.control;
  }
  ASSERT_TRUE(testing::wait_for_workers());
  // Makes the grid fit the current settings again, leaving the new right edge as the one
  // difference.
  computed();
  put(main_ids::kXmax, "2");
  on_view_setting_changed(state, *state.dlg_main, main_ids::kFieldCombo,
                          platform::kKindSelectionChange);
  // An absolute count: two starts from the rows above and one for the box.
  EXPECT_EQ(worker_counts().starts, 3);
  ASSERT_TRUE(testing::wait_for_workers());
  // The notification sent at initialisation must not start a run, even from a control whose
  // selection change does.
  on_view_setting_changed(state, *state.dlg_main, main_ids::kFieldCombo, platform::kKindInit);
  EXPECT_EQ(worker_counts().starts, 3);
}

TEST_F(DisplaySettings, InterpolatedImageInvalidatedOnlyByItsOwnControls) {
  tick(main_ids::kInterpolate, true);
  computed();
  struct Case {
    int control;
    bool invalid;
  };
  const Case cases[] = {{main_ids::kDrawCylinders, false},
                        {main_ids::kInverseColours, true},
                        {main_ids::kFieldCombo, false},
                        {main_ids::kRefresh, true},
                        {main_ids::kColour, true}};
  for (const Case& c : cases) {
    // Preset to the opposite of what is expected, so a flag that is left untouched fails in every
    // row.
    state.run.interp_cache_invalid = !c.invalid;
    on_view_setting_changed(state, *state.dlg_main, c.control, platform::kKindClick);
    EXPECT_EQ(state.run.interp_cache_invalid.load(), c.invalid) << c.control;
  }
  // The grid fits the settings throughout, so even the refresh control starts no worker.
  EXPECT_EQ(worker_counts().starts, 0);
}

}  // namespace
}  // namespace viewer
