/*
 * Paints the map into an in-memory window and checks its pixels, title and labels for the
 * placeholder, the field view and the structure view. The fixture wires a bare viewer state to a
 * dialog layer and a window, with no program start, so a test sets the state by hand and calls
 * redraw_map itself. What gets painted depends on the file path, the busy flag, the structure
 * flag, the grids and the colour settings, all read from that one state.
 */
#include "viewer/map_render.h"

#include <gtest/gtest.h>

#include "platform/memory_dialog_layer.h"
#include "platform/memory_map_window.h"
#include "resources/bitmaps.h"
#include "viewer/colour_map.h"
#include "viewer/map_transforms.h"
#include "viewer/mode/viewer_state.h"
#include "zero_grids.h"

namespace viewer {
namespace {

class MapRender : public ::testing::Test {
 protected:
  void SetUp() override {
    s_.dialogs = &dialogs_;
    s_.dlg_main = dialogs_.init_dialog(101);
    dialogs_.show_modeless(*s_.dlg_main);
    s_.map_window = &window_;
    window_.init_position(600, 200, 200, 200);
    window_.init_window("Map");
    // Called by hand to give the state its viewport size. The main dialog has to exist by now,
    // because a reshape also unticks a box in it.
    map_reshape_callback(s_, 200, 200);
    s_.settings.view_box = {-1.0f, 1.0f, -1.0f, 1.0f};
  }

  // An N x N grid over the box whose E_x real part is x and whose outer ring is cladding.
  void make_grid(int n) {
    FieldGridSet& g = s_.grids;
    zero_grids(g, n);
    // Taken after the grids are sized, since grid_to_world spreads the points by the grid size in
    // the frame: with n = 5, i = 1 to 5 gives x = -1, -0.5, 0, 0.5 and 1.
    const MapFrame frame = map_frame(s_);
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        double x, y;
        grid_to_world(frame, i, j, x, y);
        g.e_grid.at(i, j, 1) = {x, 0.0};
        const bool ring = i == 1 || j == 1 || i == n || j == n;
        // Component 8 tells the medium of a point: 2 is cladding, 3 is matrix. The masks go by it.
        g.e_grid.at(i, j, 8) = {ring ? 2.0 : 3.0, 0.0};
      }
    }
    s_.settings.field_sel = 1;
    s_.settings.component_sel = 1;
    s_.settings.part_sel = 1;
  }

  platform::Pixel shown(int x, int y) { return platform::pixel_at(window_.shown(), x, y); }

  platform::MemoryDialogLayer dialogs_;
  platform::MemoryMapWindow window_;
  // Declared after the dialogs and the window it points to, so it is destroyed before them.
  ViewerState s_;
};

TEST_F(MapRender, PlaceholderAndTitleBeforeAnyFile) {
  redraw_map(s_);
  EXPECT_EQ(window_.record().title, "Lumorra: No file open");
  const resources::Bitmap* b = resources::find_bitmap(kPlaceholderBitmap);
  ASSERT_NE(b, nullptr);
  // The comparison below steps 200 pixels a row, so another width would compare the wrong pixels.
  ASSERT_EQ(b->width, 200);
  for (int y : {0, 57, 199}) {
    for (int x : {0, 101, 199}) EXPECT_EQ(shown(x, y), b->pixels[std::size_t(y) * 200 + x]);
  }
}

TEST_F(MapRender, TitleIsTheNameAfterTheLastSeparator) {
  struct Case {
    const char* path;
    const char* title;
  } cases[] = {{"/data/modes/modeb.dat", "modeb.dat"},
               {"C:\\data\\modeb.dat   ", "modeb.dat"},
               {"modeb.dat", "modeb.dat"}};
  for (const auto& c : cases) {
    s_.files.current_file_path = c.path;
    redraw_map(s_);
    EXPECT_EQ(window_.record().title, c.title);
  }
}

TEST_F(MapRender, CellsTakeTheColourOfTheirValueAndMasksBlackenTheCladding) {
  make_grid(5);
  // With extremal values off, the colour range is the fixed -1 to 1 set here, so the expected
  // colours do not depend on stored extremes.
  s_.settings.use_extremal_values = false;
  s_.settings.colour_min = -1.0f;
  s_.settings.colour_max = 1.0f;
  s_.settings.colour = true;
  s_.settings.no_cladding = false;
  s_.settings.no_jacket = false;
  redraw_map(s_);
  const ColourSettings cs{true, false, false, false};
  // Pixel (0, 100) lies in cell (1, 3): x = -1, which is the bottom of the range.
  EXPECT_EQ(shown(0, 100), platform::colorref_to_pixel(value_to_colorref(cs, -1.0, -1.0, 1.0)));
  // The centre cell (3, 3) holds x = 0.
  EXPECT_EQ(shown(100, 100), platform::colorref_to_pixel(value_to_colorref(cs, 0.0, -1.0, 1.0)));
  s_.settings.no_cladding = true;
  redraw_map(s_);
  // The ring cell turns black while the centre cell, which is matrix, keeps its colour.
  EXPECT_EQ(shown(0, 100), 0u);
  EXPECT_EQ(shown(100, 100), platform::colorref_to_pixel(value_to_colorref(cs, 0.0, -1.0, 1.0)));
}

TEST_F(MapRender, ConstantQuantityShowsTheTopOfAWidenedRange) {
  make_grid(5);
  s_.settings.component_sel = 3;  // z: zero everywhere
  s_.settings.no_cladding = s_.settings.no_jacket = false;
  s_.settings.use_extremal_values = true;
  s_.settings.region_sel = 1;
  s_.settings.flux_norm_mode = 1;
  // Both ends are 0, a range that cannot be divided by. The painting widens it so that the
  // constant lands at its top.
  s_.extremal.min_at(1, 3, 1, 1, 1) = 0.0;
  s_.extremal.max_at(1, 3, 1, 1, 1) = 0.0;
  redraw_map(s_);
  EXPECT_EQ(shown(100, 100), 0xFFFFFFu);  // grey map at t = 1
}

TEST_F(MapRender, StructureViewShowsWhiteCirclesOnBlack) {
  make_grid(5);
  CylinderTable& t = s_.loaded.structure.cylinders;
  t.group_count = 1;
  t.member_extent = 1;
  // A centred cylinder of radius 0.5, whose outline crosses the middle row near pixels 50 and 149.
  t.cells = {{0.0, 0.0, 0.5, {2.25, 0.0}, -1, 0, kColourPlain, 0}};
  s_.run.structure_view = true;
  redraw_map(s_);
  EXPECT_EQ(shown(100, 100), 0u);  // inside a hollow circle: the black background
  EXPECT_EQ(shown(5, 5), 0u);
  // The outline crosses the row through the centre at about x = +-0.5.
  int white = 0;
  // At least one white pixel is expected at either side; the pen width may add more.
  for (int x = 0; x < 200; ++x) white += shown(x, 100) == 0xFFFFFFu;
  EXPECT_GE(white, 2);
  // A highlighted cylinder is drawn in its own colour.
  t.cells[0].colour = kColourHighlight;
  redraw_map(s_);
  int red = 0;
  // Window pixels keep red in the high byte, unlike a COLORREF, hence 0xFF0000 here.
  for (int x = 0; x < 200; ++x) red += shown(x, 100) == 0xFF0000u;
  EXPECT_GE(red, 2);
}

TEST_F(MapRender, ABusyComputationPaintsNothing) {
  make_grid(5);
  s_.run.computation_busy = true;
  redraw_map(s_);
  EXPECT_EQ(window_.record().present_count, 0);
  EXPECT_EQ(window_.record().title, "Map");  // not even the title changes
}

TEST_F(MapRender, ReshapeSetsThePenAndUnticksInterpolate) {
  // The three sizes agree with 1 + size / 200 in whole numbers: 199 gives 1, 200 gives 2 and 400
  // gives 3.
  const struct { int w, h, pen; } cases[] = {{200, 200, 2}, {400, 400, 3}, {199, 199, 1}};
  for (const auto& c : cases) {
    // The setting and its tick box are both turned on again for each size, so each reshape has
    // something to clear.
    s_.settings.interpolate = true;
    dialogs_.set_logical(*s_.dlg_main, 1097, true);
    map_reshape_callback(s_, c.w, c.h);
    EXPECT_EQ(s_.map.outline_pen_width, c.pen);
    EXPECT_EQ(s_.map.viewport_width, c.w);
    EXPECT_FALSE(s_.settings.interpolate);
    // Starts as true, so a read that leaves it unchanged cannot pass for an unticked box.
    bool ticked = true;
    dialogs_.get_logical(*s_.dlg_main, 1097, ticked);
    EXPECT_FALSE(ticked);
  }
}

TEST_F(MapRender, WindowSizeLabelsAfterAPainting) {
  make_grid(5);
  redraw_map(s_);
  std::string w;
  dialogs_.get_text(*s_.dlg_main, 1060, w);
  // The label is the number set right in twelve characters, so the blanks count in the comparison.
  EXPECT_EQ(w, "         200");
  EXPECT_EQ(s_.map.client_width, 200);
}

}  // namespace
}  // namespace viewer
