/*
 * Starts the whole viewer on dialogs, message boxes, file dialogs and a map window that are held
 * in memory, and checks what a user would meet from the start to the end of a session. The shared
 * fixture supplies these doubles, the state, and start(), which takes the command line. Most tests
 * start the viewer, click controls by their numbers and read back texts, flags and recorded
 * requests. A click may start a grid worker, so wait_idle() has to come before its results are
 * read or the next button is pressed. Dialog 101 is the main one; 105 holds the tools and is
 * opened from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "front_end_fixture.h"
#include "resources/bitmaps.h"
#include "viewer/map_render.h"

namespace viewer {
namespace {

using testing::example_path;
using testing::FrontEnd;

using StartUp = FrontEnd;

// The tools dialog is not shown yet, but its controls already hold their initial values and can be
// read.
TEST_F(StartUp, WithoutArgumentsShowsTheInitialValues) {
  ASSERT_TRUE(start());
  EXPECT_TRUE(dialogs.is_shown(101));
  EXPECT_FALSE(dialogs.is_shown(105));
  EXPECT_EQ(dialogs.title(101), "Lumorra Field Explorer");
  struct Case {
    int dialog, id;
    const char* text;
  } cases[] = {
      {101, 1019, "5"},
      {101, 1026, "1.000000"},
      {101, 1020, "0.000E+00"},
      {101, 1021, "0.100E+00"},
      {101, 1015, "0.000E+00"},
      {101, 1017, "1.000E-01"},
      {101, 1016, "0.000E+00"},
      {101, 1018, "1.000E-01"},
      {101, 1022, "0.00E+00"},
      {101, 1023, "0.00E+00"},
      {101, 1060, "200"},
      {101, 1061, "200"},
      {101, 1039, "No file open"},
      {105, 1056, "100"},
      {105, 1059, "1"},
      {105, 1057, "1"},
      {105, 1101, "All"},
      {105, 1102, "30"},
      {105, 1063, "100"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.dialog, c.id), c.text) << c.dialog << "/" << c.id;
  // Only the first item names std::tuple and so fixes the type; the bare lists after it are
  // converted to it.
  for (auto [dialog, id, item] : {std::tuple{101, 1032, 3},
                                  {101, 1033, 3},
                                  {101, 1034, 1},
                                  {105, 1074, 1},
                                  {105, 1099, 1},
                                  {105, 1086, 1},
                                  {105, 1087, 1}})
    EXPECT_EQ(dialogs.control(dialog, id)->selection, item) << dialog << "/" << id;
  for (int id : {1097, 1073, 1110, 1106, 1096}) EXPECT_FALSE(checked(101, id)) << id;
  EXPECT_FALSE(checked(105, 1061));

  const ViewSettings& v = s.settings;
  // The settings must agree with the texts above: the edits show 0 and 1.000E-01 for the box,
  // 0.100E+00 for the upper colour limit and 5 for the resolution.
  EXPECT_EQ(v.view_box, (ViewBox{0.0f, 0.1f, 0.0f, 0.1f}));
  EXPECT_FALSE(v.interpolate || v.use_extremal_values || v.no_cladding || v.no_jacket);
  EXPECT_FLOAT_EQ(v.colour_max, 0.1f);
  EXPECT_EQ(v.grid_resolution, 5);
}

TEST_F(StartUp, MapWindowIsCreatedWithItsRoutinesAndShowsThePlaceholder) {
  ASSERT_TRUE(start());
  const auto& r = window.record();
  EXPECT_EQ(r.display_mode, 0);
  EXPECT_EQ(r.x, 600);
  EXPECT_EQ(r.y, 200);
  EXPECT_EQ(window.client_size().width, 200);
  EXPECT_EQ(r.icon, "LUMORRA");
  EXPECT_EQ(r.title, "Lumorra: No file open");
  EXPECT_EQ(r.show_without_activating_count, 1);
  EXPECT_EQ(s.map.viewport_width, 200);
  EXPECT_EQ(s.map.outline_pen_width, 2);
  const auto& routines = window.routines();
  EXPECT_TRUE(routines.display && routines.reshape && routines.expose);
  ASSERT_EQ(routines.mouse.size(), 2u);
  EXPECT_EQ(routines.mouse[0].button, platform::kMouseRight);
  EXPECT_EQ(routines.mouse[0].event, platform::kMouseDown);
  EXPECT_EQ(routines.mouse[1].button, platform::kMouseLeft);
  EXPECT_EQ(routines.mouse[1].event, platform::kMouseUp);
  std::vector<int> keys;
  for (const auto& k : routines.keys) keys.push_back(k.key);
  // The order is that of installation, both cases of each letter and then 27, the code of Esc.
  EXPECT_EQ(keys, (std::vector<int>{'r', 'R', 'i', 'I', 27}));
  const resources::Bitmap* b = resources::find_bitmap(kPlaceholderBitmap);
  // The pixels are stored row by row, 200 to a row, so column 57 of row 120 is entry 120 * 200 +
  // 57 = 24057. A point off the diagonal would show rows and columns exchanged.
  EXPECT_EQ(shown(57, 120), b->pixels[120 * 200 + 57]);
}

TEST_F(StartUp, EveryCallbackOfTheTableIsInstalled) {
  ASSERT_TRUE(start());
  dialogs.clear_calls();
  // A push button with a callback stays open; one without closes its dialog.
  for (int id : {1013, 1027, 1029, 1057, 1042, 1108, 1109}) {
    ASSERT_TRUE(dialogs.click(101, id)) << id;
    EXPECT_TRUE(dialogs.is_shown(101)) << id;
    wait_idle();  // "Zoom now" starts a worker, which disables the buttons meanwhile
  }
  // The buttons of the tools dialog can be tested only once this one has opened it.
  ASSERT_TRUE(dialogs.click(101, 1012));
  EXPECT_TRUE(dialogs.is_shown(105));
  for (int id : {1055, 1090, 1058, 1062, 1084, 1098, 1109}) {
    ASSERT_TRUE(dialogs.click(105, id)) << id;
    EXPECT_TRUE(dialogs.is_shown(105)) << id;
    wait_idle();
  }
  wait_idle();
  // None of the buttons above may end the viewer.
  EXPECT_FALSE(exit_code.has_value());
}

// The arguments that stand before the file name, and the resolution the viewer should end up with.
struct ArgumentCase {
  std::vector<std::string> args;
  int resolution;
};

class CommandLine : public FrontEnd, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(CommandLine, ResolutionIsTakenClampedAndTheFileLoaded) {
  std::vector<std::string> args = GetParam().args;
  // The file goes last, so the case without arguments starts the viewer with the file alone.
  args.push_back(example_path("step_index/step_indexb.dat"));
  ASSERT_TRUE(start(args));
  EXPECT_EQ(s.settings.grid_resolution, GetParam().resolution);
  // The resolution has to reach the computed grid as well as the settings, which shows that it was
  // taken before the file was loaded.
  EXPECT_EQ(s.grids.computed_resolution, GetParam().resolution);
  EXPECT_EQ(text(101, 1019), std::to_string(GetParam().resolution));
  EXPECT_EQ(dialogs.title(101), "Lumorra : step_indexb.dat");
  EXPECT_EQ(text(101, 1028), example_path("step_index/step_indexb.dat"));
  EXPECT_EQ(s.files.data_folder, example_path("step_index/"));
  EXPECT_EQ(text(101, 1039), "Ready");
  EXPECT_EQ(text(101, 1043), "step_index_pos.txt");
  EXPECT_TRUE(boxes.requests.empty());
}

// GoogleTest finds this by the argument's type and uses it to print a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ArgumentCase& c, std::ostream* os) {
  for (const std::string& a : c.args) *os << a << ' ';
  *os << "-> " << c.resolution;
}

// The resolution is kept within 5 to 999: -r3 is raised to 5 and -r1200 cut to 999. In the last
// case 12 wins over 7, so a later argument replaces an earlier one, and "-r" counts even inside an
// argument. The names come from the index because a test name may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine,
                         ::testing::Values(ArgumentCase{{}, 5}, ArgumentCase{{"-r50"}, 50},
                                           ArgumentCase{{"-r3"}, 5}, ArgumentCase{{"-r1200"}, 999},
                                           ArgumentCase{{"-r7", "x-r12"}, 12}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The last argument is the file, even if it is the only one. "-r50" is therefore looked up as a
// file name, and the resolution stays at 5.
TEST_F(StartUp, ASingleArgumentIsTheFileEvenWhenItLooksLikeAnOption) {
  ASSERT_TRUE(start({"-r50"}));
  ASSERT_EQ(boxes.requests.size(), 1u);
  EXPECT_EQ(boxes.requests[0].text, "Sorry, file -r50 not found. No such file or directory.");
  EXPECT_EQ(boxes.requests[0].caption, "Lumorra File Error");
  EXPECT_EQ(s.settings.grid_resolution, 5);
  EXPECT_TRUE(dialogs.is_shown(101));
}

TEST_F(StartUp, AResolutionThatIsNoNumberIsReportedAndTheViewerStaysUp) {
  ASSERT_TRUE(start({"-r", "-rfifty", "/no/such/folder/modeb.dat"}));
  // One box for each of the two bad options, then one for the missing file, in the order of the
  // arguments: a bad option does not stop those after it.
  ASSERT_EQ(boxes.requests.size(), 3u);
  EXPECT_EQ(boxes.requests[0].text,
            "The argument \"-r\" gives no number of points after -r; the resolution is kept.");
  EXPECT_EQ(boxes.requests[1].caption, "Lumorra Error:");
  EXPECT_EQ(boxes.requests[2].text,
            "Sorry, file /no/such/folder/modeb.dat not found. No such file or directory.");
  EXPECT_EQ(s.settings.grid_resolution, 5);
  // The data folder follows the name given on the command line even though the file could not be
  // opened.
  EXPECT_EQ(s.files.data_folder, "/no/such/folder/");
  EXPECT_TRUE(dialogs.is_shown(101));
  EXPECT_FALSE(exit_code.has_value());
}

// Reads in binary mode and splits at the line feed only, so a carriage return stays at the end of
// each line and can be checked. A file that cannot be opened gives an empty list.
std::vector<std::string> lines_of(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Error codes of the Bessel functions reach bessel_errors.log in the folder the viewer
// started in: from the grid worker's threads and from a tool on the main thread.
TEST_F(StartUp, BesselErrorCodesGoToTheLogInTheStartingFolder) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(::testing::TempDir()) / "lumorra_bessel_log";
  // A log left by an earlier run would break the test that none exists after the start.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path previous = fs::current_path();
  // The working folder belongs to the whole process. It is changed for the start only and restored
  // before the first assertion, so a failed start cannot leave other tests in the wrong folder.
  // The log must still go to the folder of the start, although the codes arrive after the change
  // back.
  fs::current_path(folder);
  const bool started = start({"-r101", example_path("step_index/step_indexb.dat")});
  fs::current_path(previous);
  ASSERT_TRUE(started);
  const fs::path log = folder / "bessel_errors.log";
  EXPECT_FALSE(fs::exists(log));  // the first view meets no error code

  // Left 0, Right 4000: from x = 2000 on (51 of the 101 columns) the J table of the
  // regular wave about the fibre centre reports an overflow, code 2, at every point.
  for (auto [id, t] : {std::pair{1015, "0"}, {1017, "4000"}, {1016, "-1"}, {1018, "1"}})
    dialogs.set_text(*s.dlg_main, id, t);
  ASSERT_TRUE(dialogs.click(101, 1042));
  wait_idle();
  std::vector<std::string> lines = lines_of(log);
  // 101 columns from 0 to 4000 lie 40 apart, so x = 2000 is the 51st, and 51 columns remain from
  // there to the end. With 101 rows that makes 5151 lines. The worker's threads write to the same
  // log, so the count shows that no line is lost and the next check that none are mixed.
  EXPECT_EQ(lines.size(), 51u * 101u);
  for (const std::string& line : lines) ASSERT_EQ(line, "           2\r");

  // The loss on a circle of radius 3000: one code for each of its 11 points.
  ASSERT_TRUE(dialogs.click(101, main_ids::kMoreOptions));
  dialogs.set_text(*s.dlg_tools, 1066, "3000");
  dialogs.set_text(*s.dlg_tools, tools_ids::kLossPoints, "11");
  // No wait is needed here: the tool runs on the main thread and has finished when the click
  // returns.
  ASSERT_TRUE(dialogs.click(105, tools_ids::kLossCompute));
  lines = lines_of(log);
  // The 11 new lines follow the 5151 of the map: the log is added to, not begun again.
  EXPECT_EQ(lines.size(), 51u * 101u + 11u);
  EXPECT_EQ(lines.back(), "           2\r");
}

TEST_F(StartUp, ADialogThatCannotBeBuiltFailsWithTheStartUpBox) {
  // A layer built from the installer's resources cannot supply the viewer's dialogs, so the start
  // fails at the first of them. It ends with a box and the code 0.
  platform::MemoryDialogLayer setup_dialogs(resources::Program::install);
  const int code = run_viewer(s, {&setup_dialogs, &boxes, &files, &window}, {});
  EXPECT_EQ(code, 0);
  ASSERT_EQ(boxes.requests.size(), 1u);
  EXPECT_EQ(boxes.requests[0].text, "Error initializing application lumorra");
  EXPECT_EQ(boxes.requests[0].caption, "Error");
}

// Every way of ending, with its exit code.
TEST_F(StartUp, ExitButtonEscapeAndTheMapsEscEndWithZero) {
  struct Way {
    const char* name;
    std::function<void(FrontEnd&)> act;
  };
  // The ways are the exit button, Escape in the main dialog, Esc sent to the map window, and the
  // handler of that key called directly. Each needs its own layer, map and state, because ending
  // the viewer takes them down.
  for (int way = 0; way < 4; ++way) {
    SCOPED_TRACE(way);
    platform::MemoryDialogLayer layer;
    platform::MemoryMapWindow map;
    ViewerState state;
    std::optional<int> code;
    // The hook stores the exit code instead of ending the process, so the test can go on and look
    // at what is left.
    map.set_exit_hook([&code](int c) { code = c; });
    ASSERT_TRUE(start_viewer(state, {&layer, &boxes, &files, &map}, {}));
    if (way == 0) layer.click(101, 30001);
    if (way == 1) layer.press_escape(101);
    if (way == 2) map.send_key(platform::kKeyEscape);
    if (way == 3) on_key_escape(state);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(map.handle(), 0u);
    // The state is local to this round; the process-wide pointer is cleared before it goes out of
    // scope.
    bind_process_state(nullptr);
  }
}

// Unlike the ways above, the close box ends the message loop, and the 1 is that loop's return
// value. The exit hook is not called, so exit_code stays empty.
TEST_F(StartUp, TheMapsCloseBoxEndsTheLoopWithOne) {
  ASSERT_TRUE(start());
  window.close_box();
  EXPECT_EQ(run_message_loop(s), 1);
  EXPECT_TRUE(dialogs.is_freed(101));
  EXPECT_FALSE(exit_code.has_value());
}

// The flag tools_dialog_open has to fall with each way of closing, and the next round proves that
// the dialog can be opened again.
TEST_F(StartUp, TheToolsDialogOpensAgainAfterEachWayOfClosingIt) {
  ASSERT_TRUE(start());
  for (int way = 0; way < 3; ++way) {
    ASSERT_TRUE(dialogs.click(101, main_ids::kMoreOptions));
    ASSERT_TRUE(dialogs.is_shown(105));
    EXPECT_EQ(dialogs.owner_of(105), 101);
    EXPECT_TRUE(s.run.tools_dialog_open);
    if (way == 0) dialogs.click(105, tools_ids::kClose);
    if (way == 1) dialogs.press_escape(105);
    if (way == 2) dialogs.close_dialog(*s.dlg_tools);  // the close box
    EXPECT_FALSE(dialogs.is_shown(105)) << way;
    EXPECT_FALSE(s.run.tools_dialog_open) << way;
  }
  // A second "More options..." while it is open changes nothing.
  dialogs.click(101, main_ids::kMoreOptions);
  dialogs.click(101, main_ids::kMoreOptions);
  EXPECT_TRUE(dialogs.is_shown(105));
}

TEST_F(StartUp, ControlSetsSwitchExactlyTheirControls) {
  ASSERT_TRUE(start());
  // The compute set covers these five and the five tools controls below. The tool-button set has
  // the same tools controls but only 30002 in the main dialog.
  const std::vector<int> main_compute = {30002, 1013, 1029, 1027, 1057};
  const std::vector<int> tools = {1098, 1055, 1058, 1062, 1084};
  struct Case {
    void (*set)(ViewerState&);
    bool on;
    std::vector<int> main;
  } cases[] = {{disable_compute_controls, false, main_compute},
               {enable_compute_controls, true, main_compute},
               {disable_tool_buttons, false, {30002}},
               {enable_tool_buttons, true, {30002}}};
  for (const Case& c : cases) {
    enable_compute_controls(s);
    // These controls belong to no set. They are put in the state opposite to the one being
    // applied, so a set that touched them would be noticed.
    for (int id : {1042, 1012, 1019}) dialogs.set_logical(*s.dlg_main, id, !c.on, -3);
    c.set(s);
    for (int id : c.main) EXPECT_EQ(enabled(101, id), c.on) << id;
    for (int id : tools) EXPECT_EQ(enabled(105, id), c.on) << id;
    // Controls outside the set keep their state.
    for (int id : {1042, 1012, 1019}) EXPECT_EQ(enabled(101, id), !c.on) << id;
    // A list of one marks the tool-button cases; there the rest of the compute controls must still
    // be enabled, as they were before the call.
    if (c.main.size() == 1) {
      for (int id : {1013, 1029, 1027, 1057}) EXPECT_TRUE(enabled(101, id)) << id;
    }
  }
  // This control is switched with the others although it is not visible.
  EXPECT_FALSE(dialogs.control(101, 30002)->visible);
}

TEST_F(StartUp, OpenFileDialogsAskWithTheirFiltersAndKeepTheirNames) {
  ASSERT_TRUE(start());
  // An empty answer stands for a cancelled file dialog.
  files.answers = {std::nullopt};
  dialogs.click(101, main_ids::kOpenFileDialog);
  ASSERT_EQ(files.requests.size(), 1u);
  const platform::FileDialogRequest& r = files.requests[0].request;
  ASSERT_EQ(r.filters.size(), 2u);
  EXPECT_EQ(r.filters[0].name, "Bessel files");
  EXPECT_EQ(r.filters[0].patterns, "*b.dat;*.bcf;*.fbb");
  EXPECT_EQ(r.filters[1].patterns, "*.*");
  EXPECT_EQ(r.filter_index, 0);
  EXPECT_TRUE(r.file_must_exist && r.no_change_dir);
  // A cancel changes nothing.
  EXPECT_EQ(dialogs.title(101), "Lumorra Field Explorer");
  EXPECT_EQ(text(101, 1028), "");

  const std::string pos = example_path("hexagonal/hexagonal_pos.txt");
  files.answers = {pos};
  dialogs.click(101, main_ids::kViewPositionFile);
  wait_idle();
  const platform::FileDialogRequest& p = files.requests[1].request;
  EXPECT_EQ(p.filters[0].name, "Position Files");
  EXPECT_EQ(p.filters[0].patterns, "*.txt");
  EXPECT_EQ(p.filter_index, 1);
  EXPECT_EQ(dialogs.title(101), "Lumorra : hexagonal_pos.txt");
  EXPECT_EQ(text(101, 1028), pos);
  EXPECT_EQ(s.files.data_folder, example_path("hexagonal/"));
  EXPECT_TRUE(s.run.structure_view);
  // A structure view has no field to work on, so loading a position file disables the tools
  // buttons.
  EXPECT_FALSE(enabled(105, 1098));

  files.answers = {std::nullopt};
  dialogs.click(101, main_ids::kViewPositionFile);
  // Each of the two file dialogs keeps its own last name. The one for position files offers the
  // file just chosen, while the one for modes, so far only cancelled, still offers none.
  EXPECT_EQ(files.requests[2].request.initial_name, pos);
  files.answers = {std::nullopt};
  dialogs.click(101, main_ids::kOpenFileDialog);
  EXPECT_EQ(files.requests[3].request.initial_name, "");
}

TEST_F(StartUp, OpenFileLoadsTheChosenModeWithToolsEnabled) {
  ASSERT_TRUE(start());
  // This and the next line put the viewer in the condition a structure view leaves behind, so the
  // load of a mode has to undo both.
  disable_tool_buttons(s);
  s.run.structure_view = true;
  files.answers = {example_path("hexagonal/hexagonal.fbb")};
  dialogs.click(101, main_ids::kOpenFileDialog);
  wait_idle();
  EXPECT_FALSE(s.run.structure_view);
  EXPECT_TRUE(enabled(105, 1098));
  EXPECT_EQ(dialogs.title(101), "Lumorra : hexagonal.fbb");
  EXPECT_EQ(text(101, 1039), "Ready");
  EXPECT_EQ(s.loaded.structure.cylinders.group_count > 0, true);
}

}  // namespace
}  // namespace viewer
