/*
 * Drives the map window and the main dialog with clicks, keys and typed text, then checks the
 * dialog texts, the shared viewer state and the painted pixels. A right click turns a pixel into
 * coordinates and a field value, a left click names the medium there, and the zoom takes its
 * centre from the readout those clicks leave. Zooming may start a worker, so tests that go on
 * after a zoom call wait_idle first. Many tests write settings straight into the state, while the
 * zoom button reads the box and factor from the dialog edits, which therefore have to be filled as
 * well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "front_end_fixture.h"
#include "textio/fixed_form.h"
#include "viewer/bloch_transform.h"
#include "viewer/colour_map.h"
#include "viewer/display_settings.h"
#include "viewer/map_render.h"

namespace viewer {
namespace {

class MapMouse : public testing::FrontEnd {
 protected:
  void SetUp() override {
    ASSERT_TRUE(start());
    // With a 200 pixel window, pixel p lies at -1 + 2p/199 across and 1 - 2p/199 down; the
    // expected coordinates below follow from this.
    s.settings.view_box = {-1.0f, 1.0f, -1.0f, 1.0f};
  }

  // A 5 x 5 grid of E whose component 1 at (i, j) is (i, j), all matrix.
  void make_grid() {
    FieldGridSet& g = s.grids;
    g.computed_resolution = 5;
    for (FieldGrid* f : {&g.e_grid, &g.h_grid, &g.s_grid}) {
      f->side = 5;
      // Eight components for each grid point. The H and S grids keep their zeros, and only
      // components 1 and 8 of E are filled below.
      f->values.assign(5 * 5 * 8, {0.0, 0.0});
    }
    for (int i = 1; i <= 5; ++i) {
      for (int j = 1; j <= 5; ++j) {
        g.e_grid.at(i, j, 1) = {double(i), double(j)};
        g.e_grid.at(i, j, 8) = {3.0, 0.0};
      }
    }
    s.settings.field_sel = 1;
    s.settings.component_sel = 1;
    s.settings.part_sel = 1;
  }

  // Rings R_a = 0.8, R_b = 0.9; cylinders of one member each.
  void make_structure(std::vector<Cylinder> cylinders) {
    FibreStructure& st = s.loaded.structure;
    st.cladding.inner_radius = 0.8;
    st.cladding.outer_radius = 0.9;
    st.cladding.cladding_index = {-1.0, -1.0};
    // Indices are held squared: 2.25 is shown as n = 1.5. The pair (-1, -1) is a marker for
    // silica, shown as a function of the wavelength and not as a number.
    st.matrix_index = {2.25, 0.0};
    st.jacket_index = {1.0, 0.0};
    st.cylinders.cells = cylinders;
    st.cylinders.group_count = int(cylinders.size());
    st.cylinders.member_extent = 1;
    st.cylinders.expanded = false;
  }

  // Both ends of the range are included. Outlines are looked for in a few rows around the expected
  // one, so rounding and pen width do not decide the result.
  bool column_has(int x, int y0, int y1, platform::Pixel p) {
    for (int y = y0; y <= y1; ++y)
      if (shown(x, y) == p) return true;
    return false;
  }

  // The right button is sent as it goes down and the left one as it comes up; the tests rely on
  // these halves of a click.
  void right(int x, int y) { window.send_mouse(platform::kMouseRight, platform::kMouseDown, x, y); }
  void left(int x, int y) { window.send_mouse(platform::kMouseLeft, platform::kMouseUp, x, y); }
};

// Rows count down the window while j counts up, so pixel (0, 0) is grid point (1, 5) and pixel
// (199, 199) is (5, 1). The real part of component 1 is i, which gives 1 and 5.
TEST_F(MapMouse, RightClickAtTheTopLeftShowsTheCornerAndGridPointOneN) {
  make_grid();
  right(0, 0);
  EXPECT_EQ(text(101, main_ids::kCursorX), "-1.0000");
  EXPECT_EQ(text(101, main_ids::kCursorY), "1.0000");
  EXPECT_EQ(text(101, main_ids::kCursorValue), "1.0000E+00");
  EXPECT_EQ(s.cursor.cursor_value, 1.0);
  right(199, 199);
  EXPECT_EQ(text(101, main_ids::kCursorX), "1.0000");
  EXPECT_EQ(text(101, main_ids::kCursorY), "-1.0000");
  EXPECT_EQ(text(101, main_ids::kCursorValue), "5.0000E+00");
  EXPECT_GE(window.record().paint_count, 2);  // the kit repaints after each click
}

TEST_F(MapMouse, RightClickShowsEachPartOfTheValue) {
  make_grid();
  // For 3 + 4i the parts 1 to 5 are the real part 3, the imaginary part 4, the modulus 5, the
  // phase atan2(4, 3) = 0.9273 and log10(5) = 0.69897.
  s.grids.e_grid.at(1, 5, 1) = {3.0, 4.0};
  // A zero has no logarithm: part 5 shows -60 in place of minus infinity, and the phase is shown
  // as 0.
  s.grids.e_grid.at(1, 5, 2) = {0.0, 0.0};
  struct Case {
    int component, part;
    const char* text;
  } cases[] = {{1, 1, "3.0000E+00"}, {1, 2, "4.0000E+00"}, {1, 3, "5.0000E+00"},
               {1, 4, "9.2730E-01"}, {1, 5, "6.9897E-01"}, {2, 5, "-6.0000E+01"},
               {2, 4, "0.0000E+00"}, {8, 1, "3.0000E+00"}};
  for (const Case& c : cases) {
    s.settings.component_sel = c.component;
    s.settings.part_sel = c.part;
    right(0, 0);
    EXPECT_EQ(text(101, main_ids::kCursorValue), c.text) << c.component << " " << c.part;
  }
}

TEST_F(MapMouse, WithoutAGridOrDuringARunTheValueIsKept) {
  // A value no grid could have given here, so that finding it again proves the click left it
  // alone. The coordinates still move: pixel 50 is -1 + 100/199 = -0.4975.
  s.cursor.cursor_value = 7.5;
  right(50, 50);
  EXPECT_EQ(text(101, main_ids::kCursorValue), "7.5000E+00");
  EXPECT_EQ(text(101, main_ids::kCursorX), "-0.4975");
  make_grid();
  s.run.computation_busy = true;
  right(0, 0);
  s.run.computation_busy = false;
  EXPECT_EQ(text(101, main_ids::kCursorValue), "7.5000E+00");
  EXPECT_EQ(text(101, main_ids::kCursorY), "1.0000");
}

TEST_F(MapMouse, ACoordinateTooWideForItsFieldShowsAsterisks) {
  // The field is eight characters wide, and -2000.0000 would need ten.
  s.settings.view_box = {-2000.0f, 2000.0f, -1.0f, 1.0f};
  right(0, 100);
  EXPECT_EQ(text(101, main_ids::kCursorX), "********");
}

TEST_F(MapMouse, RightClickInTheBlochViewReadsWaveVectorAndAmplitude) {
  // The wave vector runs from -2 to -2 + 4 = 2 on both axes, so the top left pixel reads (-2, 2).
  s.loaded.lattice.k_offset = -2.0f;
  s.loaded.lattice.k_span = 4.0f;
  BlochResult& b = s.bloch;
  b.present = true;
  b.computed_resolution = 3;
  b.order = 1;
  b.amplitudes.assign(3 * 3 * 2 * 4, {0.0, 0.0});
  // The top left pixel is point (1, 3) of the 3 x 3 Bloch grid. The selection below picks field 2,
  // order 0 and the imaginary part, hence 0.5.
  b.amplitudes[bloch_index(b, 1, 3, 2, 0)] = {0.0, 0.5};
  // Component 7 switches the map to the Bloch view, where clicks read the amplitudes and not the
  // field grids.
  s.settings.component_sel = 7;
  s.settings.bloch_field_sel = 2;
  s.settings.bloch_order_sel = 0;
  s.settings.part_sel = 2;
  right(0, 0);
  EXPECT_EQ(text(101, main_ids::kCursorX), "-2.0000");
  EXPECT_EQ(text(101, main_ids::kCursorY), "2.0000");
  EXPECT_EQ(text(101, main_ids::kCursorValue), "5.0000E-01");
  // A left click in the Bloch view is a right click.
  s.cursor.cursor_value = 0.0;
  left(0, 0);
  EXPECT_EQ(text(101, main_ids::kCursorValue), "5.0000E-01");
  // The status line is untouched, so no medium was looked up for the click.
  EXPECT_EQ(text(101, main_ids::kStatus), "No file open");
}

TEST_F(MapMouse, LeftClickNamesWhatLiesUnderThePixel) {
  Cylinder core;
  core.radius = 0.3;
  core.index = {2.25, 0.0};
  Cylinder lossy = core;
  lossy.rho = 0.5;
  lossy.radius = 0.1;
  // The square root of i is 0.70711 + 0.70711i, which is the text expected for this cylinder.
  lossy.index = {0.0, 1.0};
  make_structure({core, lossy});
  // Distances from the centre decide the medium. Pixel (100, 40) lies at y = 0.598, between the
  // core's 0.3 and the inner radius 0.8; (100, 12) lies at y = 0.879, between 0.8 and 0.9; (0, 0)
  // lies at 1.414, outside both rings. Pixel (150, 100) has x = 0.508, within 0.1 of the second
  // cylinder's centre.
  struct Case {
    int x, y;
    const char* status;
  } cases[] = {
      {100, 100, "Cylinder (001,01) [n= 1.50000+i 0.0000E+00]"},
      {150, 100, "Cylinder (002,01) [n= 0.70711+i 7.0711E-01]"},
      {100, 40, "In matrix [n= 1.50000+i 0.0000E+00]"},
      {100, 12, "In cladding [n=n_silica(lambda)]"},
      {0, 0, "In jacket [n= 1.00000+i 0.0000E+00]"},
  };
  for (const Case& c : cases) {
    left(c.x, c.y);
    EXPECT_EQ(text(101, main_ids::kStatus), c.status) << c.x << "," << c.y;
    // The control holds the text filled out to 64 characters; text() returns it without the
    // filling.
    EXPECT_EQ(dialogs.control(101, main_ids::kStatus)->text.size(), 64u);
  }
}

TEST_F(MapMouse, LeftClickOnACylinderHighlightsItAndOffersItsNumbers) {
  Cylinder a;
  a.radius = 0.2;
  a.rho = 0.4;
  a.index = {-1.0, -1.0};
  Cylinder b = a;
  b.phi = std::numbers::pi;
  make_structure({a, b});
  // The first cylinder starts highlighted, so the click has to take its colour away as well as
  // colour the second.
  s.loaded.structure.cylinders.cells[0].colour = kColourHighlight;
  s.settings.draw_cylinders = true;
  make_grid();
  left(60, 100);  // x = -0.397: the second cylinder
  EXPECT_EQ(text(101, main_ids::kStatus), "Cylinder (002,01) [n=n_silica(lambda)]");
  EXPECT_EQ(s.loaded.structure.cylinders.cell(1, 1).colour, kColourPlain);
  EXPECT_EQ(s.loaded.structure.cylinders.cell(2, 1).colour, kColourHighlight);
  EXPECT_EQ(text(105, tools_ids::kWijngaardPrimary), "2");
  EXPECT_EQ(text(105, tools_ids::kWijngaardSecondary), "1");
  // The readout follows; the kit's repaint shows the field with the red outline.
  EXPECT_EQ(text(101, main_ids::kCursorX), "-0.3970");
  EXPECT_FALSE(s.run.structure_view);
  // Top of each outline, 20 pixels above the centres (60, 100) and (139, 100).
  EXPECT_TRUE(column_has(60, 78, 82, platform::colorref_to_pixel(kColourHighlight)));
  // A cylinder in the plain colour is outlined in white over the field.
  EXPECT_TRUE(column_has(139, 78, 82, platform::colorref_to_pixel(kOutlineWhite)));
  EXPECT_FALSE(column_has(139, 78, 82, platform::colorref_to_pixel(kColourHighlight)));
}

TEST_F(MapMouse, SilicaMemberTextHasThreeAndTwoDigits) {
  EXPECT_EQ(medium_text({-1.0, -1.0}), "[n=n_silica(lambda)]");
  EXPECT_EQ(medium_text({2.25, 0.0}), "[n= 1.50000+i 0.0000E+00]");
  std::vector<Cylinder> cells(3 * 12);
  for (Cylinder& c : cells) c.index = {-1.0, -1.0};
  make_structure({});
  CylinderTable& t = s.loaded.structure.cylinders;
  t.cells = cells;
  t.group_count = 3;
  t.member_extent = 12;
  t.expanded = true;
  // Each group carries its code in its first member. The member count 12 goes into entry 6, one
  // above code 5.
  for (int g = 1; g <= 3; ++g) t.cell(g, 1).code = 5;
  t.members_by_code[6] = 12;
  t.cell(3, 12).radius = 0.05;
  t.cell(3, 12).rho = 0.5;
  // Pixel (150, 100) is (0.508, -0.005), about 0.009 from the last member's centre at (0.5, 0) and
  // so inside its radius of 0.05.
  left(150, 100);
  EXPECT_EQ(text(101, main_ids::kStatus), "Cylinder (003,12) [n=n_silica(lambda)]");
}

TEST_F(MapMouse, ZoomNowCentresTheSmallerBoxOnTheReadout) {
  apply_command_line(s, {"-r5", testing::example_path("step_index/step_indexb.dat")});
  wait_idle();
  // Edits 1015 and 1016 hold the lower x and y of the box, 1017 and 1018 the upper ones, and 1026
  // the zoom factor. The width 8 divided by 2 is 4, so the centre (1, 0) gives -1 to 3 and -2 to
  // 2.
  for (int id : {1015, 1016}) dialogs.set_text(*s.dlg_main, id, "-4");
  for (int id : {1017, 1018}) dialogs.set_text(*s.dlg_main, id, "4");
  dialogs.set_text(*s.dlg_main, 1026, "2");
  dialogs.set_text(*s.dlg_main, main_ids::kCursorX, "1");
  dialogs.set_text(*s.dlg_main, main_ids::kCursorY, "0");
  ASSERT_TRUE(dialogs.click(101, main_ids::kZoomNow));
  EXPECT_EQ(s.settings.view_box, (ViewBox{-1.0f, 3.0f, -2.0f, 2.0f}));
  EXPECT_EQ(text(101, 1015), "-1.000E+00");
  EXPECT_EQ(text(101, 1017), "3.000E+00");
  EXPECT_EQ(text(101, 1016), "-2.000E+00");
  EXPECT_EQ(text(101, 1018), "2.000E+00");
  EXPECT_TRUE(s.run.interp_cache_invalid);
  wait_idle();
  // The worker ran over the new box.
  EXPECT_EQ(s.grids.computed_box, s.settings.view_box);
}

TEST_F(MapMouse, ZoomNowRoundsTheBoxToFourDigits) {
  for (int id : {1015, 1016}) dialogs.set_text(*s.dlg_main, id, "0");
  for (int id : {1017, 1018}) dialogs.set_text(*s.dlg_main, id, "1");
  // The width 1/3 around 0.123456 gives -0.043211 and 0.290123, which four significant digits turn
  // into -0.04321 and 0.2901.
  dialogs.set_text(*s.dlg_main, 1026, "3");
  dialogs.set_text(*s.dlg_main, main_ids::kCursorX, "0.123456");
  dialogs.set_text(*s.dlg_main, main_ids::kCursorY, "0.5");
  dialogs.click(101, main_ids::kZoomNow);
  EXPECT_FLOAT_EQ(s.settings.view_box.xmin, -0.04321f);
  EXPECT_FLOAT_EQ(s.settings.view_box.xmax, 0.2901f);
}

TEST_F(MapMouse, ZoomNowWithAnUnreadableCentreReportsItAndKeepsTheBox) {
  for (int id : {1015, 1016}) dialogs.set_text(*s.dlg_main, id, "-4");
  for (int id : {1017, 1018}) dialogs.set_text(*s.dlg_main, id, "4");
  for (const char* bad : {"********", "abc", ""}) {
    boxes.requests.clear();
    // No click has written a readout here, so these asterisks have no held coordinate behind them
    // and fail like any other text that is no number.
    dialogs.set_text(*s.dlg_main, main_ids::kCursorX, bad);
    dialogs.click(101, main_ids::kZoomNow);
    EXPECT_EQ(s.settings.view_box, (ViewBox{-4.0f, 4.0f, -4.0f, 4.0f})) << bad;
    ASSERT_EQ(boxes.requests.size(), 1u) << bad;
    EXPECT_NE(boxes.requests[0].text.find("X :"), std::string::npos);
  }
  // A refused zoom starts no worker.
  EXPECT_FALSE(s.run.computation_busy);
}

// Every reader of the box works in single precision: a box it cannot hold is refused
// and the old one kept, however far the zoom or the centre.
TEST_F(MapMouse, ZoomNowRefusesABoxThatSinglePrecisionCannotHold) {
  struct Case {
    const char *half, *zoom, *x;
    bool refused;
  } cases[] = {
      {"1e38", "0.5", "0", true},   // one zoom-out too many
      {"4", "1e-45", "0", true},    // a factor that makes the box infinite
      {"4", "1", "1e300", true},    // a centre beyond single precision
      {"4", "1e30", "1", true},     // the box shrinks to a point
      {"1e37", "0.5", "0", false},  // still fits
      {"4", "2", "3.4e38", true},   // the centre fits, the box's edge does not
  };
  for (const Case& c : cases) {
    // The accepted case may leave a worker running, and the next click needs the program idle.
    wait_idle();
    boxes.requests.clear();
    for (int id : {1015, 1016}) dialogs.set_text(*s.dlg_main, id, std::string("-") + c.half);
    for (int id : {1017, 1018}) dialogs.set_text(*s.dlg_main, id, c.half);
    dialogs.set_text(*s.dlg_main, 1026, c.zoom);
    dialogs.set_text(*s.dlg_main, main_ids::kCursorX, c.x);
    dialogs.set_text(*s.dlg_main, main_ids::kCursorY, "0");
    ASSERT_TRUE(dialogs.click(101, main_ids::kZoomNow)) << c.half << " " << c.zoom << " " << c.x;
    const float h = std::stof(c.half);
    const ViewBox kept{-h, h, -h, h};
    const ViewBox& b = s.settings.view_box;
    // The width is tested along with the edges: 1e38 at zoom 0.5 gives edges of 2e38, which single
    // precision holds, but a width of 4e38, which it does not.
    EXPECT_TRUE(std::isfinite(b.xmax - b.xmin) && b.xmax > b.xmin && b.ymax > b.ymin);
    if (c.refused) {
      EXPECT_EQ(b, kept) << c.half << " " << c.zoom << " " << c.x;
      ASSERT_EQ(boxes.requests.size(), 1u) << c.half << " " << c.zoom << " " << c.x;
      EXPECT_EQ(boxes.requests[0].text,
                "With this Zoom Factor and these X and Y the view box would be too large or too "
                "small to show; the view box is kept.");
      // The edit shows the kept box again in the program's own format: 4 becomes 4.000E+00.
      EXPECT_EQ(text(101, 1017), testing::trimmed(textio::format_fields("(ES10.3)", {double(h)})));
      EXPECT_EQ(s.cursor.cursor_x, 0.0);  // the centre is not taken either
    } else {
      // The accepted case zooms by 0.5 around 0, which doubles the half width from 1e37 to 2e37.
      EXPECT_EQ(b, (ViewBox{-2 * h, 2 * h, -2 * h, 2 * h}));
      EXPECT_TRUE(boxes.requests.empty()) << boxes.requests[0].text;
    }
  }
}

// A box of +-5000 shows the corner as asterisks; the zoom centres on the corner itself.
TEST_F(MapMouse, ZoomNowCentresOnTheHeldCursorNotOnItsAsterisks) {
  for (int id : {1015, 1016}) dialogs.set_text(*s.dlg_main, id, "-5000");
  for (int id : {1017, 1018}) dialogs.set_text(*s.dlg_main, id, "5000");
  dialogs.set_text(*s.dlg_main, 1026, "2");
  // Takes the box from the edits into the settings, so that the click below is converted with
  // +-5000 and not with the fixture's +-1.
  read_view_settings(s);
  right(0, 0);
  ASSERT_EQ(text(101, main_ids::kCursorX), "********");
  ASSERT_EQ(text(101, main_ids::kCursorY), "********");
  ASSERT_TRUE(dialogs.click(101, main_ids::kZoomNow));
  EXPECT_TRUE(boxes.requests.empty()) << boxes.requests[0].text;
  // The held corner is (-5000, 5000) and the new width 10000 / 2 = 5000, hence 2500 to either
  // side.
  EXPECT_EQ(s.settings.view_box, (ViewBox{-7500.0f, -2500.0f, 2500.0f, 7500.0f}));

  // A typed X is read; the Y edit still shows the program's own text.
  wait_idle();
  ASSERT_TRUE(dialogs.type_text(101, main_ids::kCursorX, "10"));
  ASSERT_TRUE(dialogs.click(101, main_ids::kZoomNow));
  EXPECT_TRUE(boxes.requests.empty()) << boxes.requests[0].text;
  // The width halves again to 2500: 10 +- 1250 across, and 5000 +- 1250 up from the Y that is
  // still held.
  EXPECT_EQ(s.settings.view_box, (ViewBox{-1240.0f, 1260.0f, 3750.0f, 6250.0f}));

  // Asterisks typed by the user are their own text, and no number.
  wait_idle();
  ASSERT_TRUE(dialogs.type_text(101, main_ids::kCursorX, "********"));
  ASSERT_TRUE(dialogs.click(101, main_ids::kZoomNow));
  ASSERT_EQ(boxes.requests.size(), 1u);
  EXPECT_NE(boxes.requests[0].text.find("X :"), std::string::npos);
  EXPECT_EQ(s.settings.view_box, (ViewBox{-1240.0f, 1260.0f, 3750.0f, 6250.0f}));
}

TEST_F(MapMouse, ZoomAtCursorZoomsAroundTheClickedPoint) {
  make_grid();
  for (int id : {1015, 1016}) dialogs.set_text(*s.dlg_main, id, "-1");
  for (int id : {1017, 1018}) dialogs.set_text(*s.dlg_main, id, "1");
  dialogs.set_text(*s.dlg_main, 1026, "2");
  // Pixel (199, 0) is the corner (1, 1), and the width 2 / 2 = 1 puts the new box at 0.5 to 1.5.
  // The value 5 belongs to grid point (5, 5), the corner of the box as it was when clicked.
  zoom_at_cursor(s, {platform::kMouseDown, 199, 0, 0, platform::kMouseRight});
  EXPECT_EQ(s.settings.view_box, (ViewBox{0.5f, 1.5f, 0.5f, 1.5f}));
  EXPECT_EQ(s.cursor.cursor_value, 5.0);
}

TEST_F(MapMouse, KeysToggleInterpolateAndRefresh) {
  window.send_key('i');
  EXPECT_TRUE(s.settings.interpolate);
  EXPECT_TRUE(checked(101, 1097));
  EXPECT_TRUE(s.run.interp_cache_invalid);
  EXPECT_TRUE(enabled(101, 1073));  // the settings were read again
  window.send_key('I');
  EXPECT_FALSE(s.settings.interpolate);
  EXPECT_FALSE(checked(101, 1097));
  // After a refresh this flag follows the interpolate setting: it is cleared with the setting off
  // and raised with it on.
  s.run.interp_cache_invalid = true;
  window.send_key('r');
  EXPECT_FALSE(s.run.interp_cache_invalid);
  // Set in the state alone while the box is unticked; the refresh has to carry it over to the
  // dialog.
  s.settings.interpolate = true;
  window.send_key('R');
  EXPECT_TRUE(s.run.interp_cache_invalid);
  EXPECT_TRUE(checked(101, 1097));
  EXPECT_FALSE(exit_code.has_value());
}

TEST_F(MapMouse, SizePresetsSetTheWindowAndTheColourOptions) {
  struct Case {
    int button;
    bool colour, contour;
  } cases[] = {{main_ids::kPresetColour, true, false}, {main_ids::kPresetBw, false, true}};
  // A frame of nonzero size tells the client area apart from the outer window: the presets must
  // make the client area 400 x 400, whatever the frame adds.
  window.frame_width = 8;
  window.frame_height = 33;
  for (const Case& c : cases) {
    // The presets have to work during a computation too, and must leave the busy flag as they
    // found it.
    for (bool busy : {false, true}) {
      s.run.computation_busy = busy;
      dialogs.click(101, c.button);
      EXPECT_EQ(s.run.computation_busy, busy);
      EXPECT_EQ(window.record().x, 600);
      EXPECT_EQ(window.client_size().width, 400);
      EXPECT_EQ(window.client_size().height, 400);
      EXPECT_EQ(s.map.viewport_width, 400);
      EXPECT_EQ(checked(101, 1087), c.colour);
      EXPECT_EQ(checked(101, 1073), c.contour);
      EXPECT_EQ(s.settings.colour, c.colour);
      EXPECT_EQ(s.settings.contour, c.contour);
    }
  }
  s.run.computation_busy = false;
  EXPECT_GE(window.record().raise_count, 1);
}

TEST_F(MapMouse, ColourScaleRunsFromTheMaximumAtTheTopToTheMinimum) {
  s.settings.colour = true;
  // With 101 rows and a range of 1 to 101, row y stands for the value 101 - y: row 0 is 101, row
  // 25 is 76 and row 100 is 1.
  window.resize(40, 101);
  ASSERT_TRUE(dialogs.click(101, main_ids::kMoreOptions));
  ASSERT_TRUE(dialogs.click(105, tools_ids::kColourScale));
  const ColourSettings colours{true, false, false, false};
  for (int y : {0, 25, 50, 100}) {
    const platform::Pixel expected =
        platform::colorref_to_pixel(value_to_colorref(colours, 101.0 - y, 1.0, 101.0));
    EXPECT_EQ(shown(0, y), expected) << y;
    EXPECT_EQ(shown(39, y), expected) << y;
  }
  // A COLORREF keeps red in its lowest byte, so the maximum is red and the minimum blue.
  EXPECT_EQ(shown(0, 0), platform::colorref_to_pixel(0x0000FF));
  EXPECT_EQ(shown(0, 100), platform::colorref_to_pixel(0xFF0000));
}

TEST_F(MapMouse, AWorkersRedrawIsHandedToTheMainThread) {
  // request_redraw tells a worker's call from the main thread's by this id, so it has to name the
  // thread running the test.
  s.run.main_thread = std::this_thread::get_id();
  const int before = window.record().present_count;
  // Joining first makes sure the request is complete before the counts are read; nothing may be
  // presented until process_paints runs on this thread.
  std::thread([this] { request_redraw(s); }).join();
  EXPECT_EQ(window.record().present_count, before);
  EXPECT_TRUE(window.process_paints());
  EXPECT_GT(window.record().present_count, before);
  // On the main thread the redraw happens within the call, with no process_paints in between.
  request_redraw(s);
  EXPECT_GT(window.record().present_count, before + 1);
}

}  // namespace
}  // namespace viewer
