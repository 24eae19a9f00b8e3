/*
 * Loads mode files and position files through load_mode_file, with a dialog layer held in memory
 * and scripted message boxes in place of a screen. The fixture types a path into the main dialog
 * and passes on a click; the loader then either fills the state, the dialog texts and the view box
 * and starts a grid worker, or shows one box and leaves the state as it was. Workers run beside
 * the test and share its state, so the fixture waits for them before each load and again at the
 * end. The hooks that count their starts and ends are set for each test. The last test calls
 * set_view_box_radius alone, without the fixture.
 */
#include "viewer/open_mode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>

#include "platform/memory_dialog_layer.h"
#include "platform/scripted_message_boxes.h"
#include "tests/support/example_mode.h"
#include "tests/viewer/mode/worker_hooks.h"
#include "textio/free_form.h"
#include "viewer/display_settings.h"
#include "viewer/mode_info.h"

namespace viewer {
namespace {

// The trailing slash matters: folders and file names are joined to this by plain string
// concatenation, and the expected box texts repeat the result letter by letter.
const std::string kData = std::string(LUMORRA_TEST_DATA) + "/viewer_mode/";
// Controls of the tools dialog (105) that the kind of operation switches together;
// loss_group_enabled() checks them as one.
constexpr int kLossGroup[] = {1078, 1082, 1079, 1080, 1081, 1063, 1066, 1062};

// The loaded mode, for comparing a state before and after a load that stops.
struct Snapshot {
  Complex n_eff;
  double wavelength;
  std::int32_t order, gorder, groups, classes;
  // Only the length of the input list is kept, whereas a1 and o1 below are compared value by
  // value.
  std::size_t inputs;
  std::vector<Complex> a1, o1;
  ViewBox box;
  std::string file, label;
  // Compares member by member, with exact equality for the floating-point values: a stopped load
  // must leave them untouched, not merely close. A member added to the struct joins the comparison
  // by itself, but snapshot() has to supply it in the same position.
  bool operator==(const Snapshot&) const = default;
};

// Holds one viewer state with its main and tools dialogs and runs loads on it one after another.
// What one load leaves behind is there for the next, and several tests rely on that.
class ModeLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // No installation key: a symmetry file is looked up in the data folder only.
    setenv("BRELM_REGISTRY_FILE", "/nonexistent/registry", 1);
    state.dialogs = &layer;
    state.dlg_main = layer.init_dialog(101);
    state.dlg_tools = layer.init_dialog(105);
    state.message_boxes = &boxes;
    // The counters are shared by the whole process; installing the hooks sets them back to zero,
    // so a test may compare the starts with absolute numbers.
    testing::install_worker_hooks(state);
    // With this hook the box edits are read back and rewritten after a load, hence the normalised
    // texts such as " 3.000E+00" expected below.
    state.hooks.read_view_settings = read_view_settings;
    layer.show_modeless(*state.dlg_main);
  }
  // A worker still running would use the state while the fixture is being destroyed. The wait
  // gives up after 60 seconds and then fails the test.
  void TearDown() override { ASSERT_TRUE(testing::wait_for_workers()); }

  // Types the name into edit 1028 and clicks "Open File".
  void load(const std::string& folder, const std::string& name, bool structure = false) {
    // The worker of the load before may still be reading the state that the next lines change.
    ASSERT_TRUE(testing::wait_for_workers());
    state.files.data_folder = folder;
    state.run.structure_view = structure;
    // An empty name gives an empty edit, not the bare folder; a test that wants the folder itself
    // as the file has to fill the edit on its own.
    layer.set_text(*state.dlg_main, main_ids::kFileName, name.empty() ? "" : folder + name);
    load_mode_file(state, *state.dlg_main, 1013, platform::kKindClick);
  }
  std::string text(int id, int dialog = 101) {
    std::string t;
    layer.get_text(*layer.dialog(dialog), id, t);
    return t;
  }
  // True only if all controls of the group have the given state. A group switched in part
  // therefore gives false for both arguments, and neither expectation can pass on it by accident.
  bool loss_group_enabled(bool enabled) {
    for (int id : kLossGroup)
      if (layer.control(105, id)->enabled != enabled) return false;
    return true;
  }
  // The values are matched to Snapshot's members by position, so both lists must keep the same
  // order.
  Snapshot snapshot() {
    const ViewerState& s = state;
    return {s.loaded.mode.n_eff,
            s.loaded.mode.wavelength,
            s.loaded.structure.order,
            s.loaded.structure.gorder,
            s.loaded.structure.cylinders.group_count,
            s.loaded.symmetry.class_count,
            s.loaded.input_list.items.size(),
            s.loaded.coefficients.a1,
            s.loaded.coefficients.o1,
            s.settings.view_box,
            s.files.current_file_path,
            text(main_ids::kPositionFileLabel)};
  }
  // Meant for failure messages that are built when no box may have been shown, so the empty list
  // is tested before back().
  std::string last_box_text() { return boxes.requests.empty() ? "" : boxes.requests.back().text; }

  // The state points to the layer and the boxes. Being declared before it, they are destroyed
  // after it.
  platform::MemoryDialogLayer layer;
  platform::ScriptedMessageBoxes boxes;
  ViewerState state;
};

TEST_F(ModeLoad, EmptyNameDoesNothing) {
  load(kData + "binary/", "");
  EXPECT_TRUE(boxes.requests.empty());
  EXPECT_FALSE(state.loaded.coefficients.present);
  EXPECT_EQ(testing::worker_counts().starts, 0);
}

// The reason comes from the system's error for the path, so each case provokes a different one: no
// such entry, a folder, and a regular file used as a folder.
TEST_F(ModeLoad, MissingFileIsReportedWithTheSystemsReasonAndChangesNothing) {
  // A folder, and a name under a regular file: both refuse root as well.
  const struct {
    std::string name, reason;
  } cases[] = {{"absent.fbb", "No such file or directory"},
               {"", "Is a directory"},
               {"plain.fbb/x.fbb", "Not a directory"}};
  for (const auto& c : cases) {
    boxes.requests.clear();
    // These steps repeat load() by hand because load() would turn the empty name of the second
    // case into an empty edit, which does nothing instead of naming the folder.
    state.files.data_folder = kData + "binary/";
    layer.set_text(*state.dlg_main, main_ids::kFileName, kData + "binary/" + c.name);
    load_mode_file(state, *state.dlg_main, 1013, platform::kKindClick);
    ASSERT_EQ(boxes.requests.size(), 1u) << c.name;
    EXPECT_EQ(boxes.requests[0].caption, "Lumorra File Error");
    EXPECT_EQ(boxes.requests[0].text,
              "Sorry, file " + kData + "binary/" + c.name + " not found. " + c.reason + ".");
    EXPECT_EQ(boxes.requests[0].icon, platform::Icon::none);
  }
  EXPECT_FALSE(state.loaded.coefficients.present);
  EXPECT_EQ(testing::worker_counts().starts, 0);
}

TEST_F(ModeLoad, BinaryFileFillsTheModeAndTheDialog) {
  load(kData + "binary/", "plain.fbb");
  ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
  EXPECT_TRUE(state.loaded.coefficients.present);
  EXPECT_EQ(state.files.current_file_path, kData + "binary/plain.fbb");
  // k0 is 2 pi over the wavelength, 6.2832 / 1.55 = 4.0537. The tests with == hold only while the
  // loader does the same operations in the same order as the expected value.
  EXPECT_EQ(state.loaded.mode.k0, 6.283185307179586 / 1.55);
  // The constant is 2 pi times the speed of light in metres per second, divided by the wavelength
  // as the file gives it, with no change of unit.
  EXPECT_EQ(state.loaded.mode.omega, 1883651567.3088531 / 1.55);
  // beta is the effective index (1.444, 1e-8) times k0, so its real part is about 5.8535.
  EXPECT_EQ(state.loaded.mode.beta,
            Complex(1.444 * state.loaded.mode.k0, 1e-8 * state.loaded.mode.k0));
  EXPECT_EQ(state.loaded.coefficients.at(state.loaded.coefficients.a1, 1, 1, 6), Complex(6, 0));
  EXPECT_EQ(state.loaded.structure.cylinders.cell(1, 1).colour, kColourPlain);
  // In this mode-seeking file o6 is all zero; the diffraction tests further down expect computed
  // values in it.
  for (const Complex& v : state.loaded.coefficients.o6) EXPECT_EQ(v, Complex(0, 0));

  EXPECT_EQ(text(main_ids::kEffectiveIndex), "(1.4440000000000,1.00000E-08)");
  EXPECT_EQ(text(main_ids::kDiameterPitch), textio::list_text({0.5}));  // 2 x 0.125 / 0.5
  EXPECT_EQ(text(main_ids::kWavelength), textio::list_text({1.55}));
  EXPECT_EQ(text(main_ids::kModeClass), "NA");
  EXPECT_EQ(text(main_ids::kSymmetryClass), "No symmetries");
  EXPECT_EQ(text(main_ids::kOrder), textio::list_text({1}));
  EXPECT_EQ(text(main_ids::kOperation), " Mode seeking");
  EXPECT_TRUE(loss_group_enabled(true));

  const ViewBox box{-3.0f, 3.0f, -3.0f, 3.0f};
  EXPECT_EQ(state.settings.view_box, box);
  EXPECT_EQ(text(1017), " 3.000E+00");  // normalised by the settings read after the load
  // The three media are equal.
  EXPECT_TRUE(state.settings.ignore_cladding);
  EXPECT_TRUE(layer.control(101, 1110)->checked);
  EXPECT_EQ(testing::worker_counts().starts, 1);
}

// The extension fbbx still picks the binary reader, so a letter after fbb does no harm, but the
// match depends on case: FBB goes to the text reader, which fails on binary data.
TEST_F(ModeLoad, ReaderChosenByTheLastExtension) {
  struct Case {
    const char* folder;
    const char* name;
    bool loads;
  };
  const Case cases[] = {
      {"binary/", "plain.fbbx", true},
      {"binary/", "plain.FBB", false},  // a text file to the reader: it fails
      {"text/", "no_dot", true},
  };
  for (const Case& c : cases) {
    boxes.requests.clear();
    load(kData + c.folder, c.name);
    EXPECT_EQ(boxes.requests.empty(), c.loads) << c.name << ": " << last_box_text();
  }
  // A name without a dot gets one at its end, so "no_dot" is opened and remembered as "no_dot.".
  // This and the label below belong to the last case, which therefore has to be one that loads.
  EXPECT_EQ(state.files.current_file_path, kData + "text/no_dot.");
  EXPECT_EQ(text(main_ids::kPositionFileLabel), "pos.txt");
}

// A binary file names no position file: the label of the previous load goes.
TEST_F(ModeLoad, BinaryFileShowsNoPositionFile) {
  // The first load of each round puts "pos.txt" in the label, once from a mode file and once from
  // a structure view. Without it the "-" could not be told from a label that was never written.
  for (bool structure : {false, true}) {
    load(kData + "text/", structure ? "pos.txt" : "plain.dat", structure);
    ASSERT_EQ(text(main_ids::kPositionFileLabel), "pos.txt");
    load(kData + "binary/", "plain.fbb");
    ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
    EXPECT_EQ(text(main_ids::kPositionFileLabel), "-") << structure;
  }
}

TEST_F(ModeLoad, SymmetryOrderTexts) {
  load(kData + "binary/", "symmetry_12.fbb");
  ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
  // The order has room for one character: 6 gives "C6v", and an order that does not fit is shown
  // as an asterisk.
  EXPECT_EQ(text(main_ids::kSymmetryClass), "C*v");
  EXPECT_EQ(text(main_ids::kModeClass), textio::list_text({1}));
  EXPECT_EQ(symmetry_class_text(6), "C6v");
}

// Both parts have a fixed width and are filled with asterisks when they do not fit. The real part
// has 15 characters: 1.4440000000000 fits, 10.5 with 13 decimals needs 16. The imaginary part has
// 11: 1.00000E-08 fits, and a minus sign makes it 12.
TEST_F(ModeLoad, EffectiveIndexTexts) {
  EXPECT_EQ(effective_index_text({1.444, 1e-8}), "(1.4440000000000,1.00000E-08)");
  EXPECT_EQ(effective_index_text({1.444, -1e-8}), "(1.4440000000000,***********)");
  EXPECT_EQ(effective_index_text({10.5, 0.0}), "(***************,0.00000E+00)");
}

// Diffraction and dispersion disable the loss group, mode seeking and an unknown kind have it
// enabled. The loads run in this order so that plain.dat finds the group disabled and has to
// enable it again.
TEST_F(ModeLoad, OperationKindsAndTheLossGroup) {
  load(kData + "diffraction_n0/", "modeb.dat");
  ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
  EXPECT_EQ(text(main_ids::kOperation), " Diffraction");
  EXPECT_TRUE(loss_group_enabled(false));

  load(kData + "binary/", "kind_record_of_8_bytes.fbb");  // kind 3
  EXPECT_EQ(text(main_ids::kOperation), " Dispersion");
  EXPECT_TRUE(loss_group_enabled(false));
  load(kData + "binary/", "kind_5.fbb");
  ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
  EXPECT_EQ(text(main_ids::kOperation), " Dispersion");
  EXPECT_TRUE(loss_group_enabled(false));

  load(kData + "text/", "plain.dat");  // no parameter file: mode seeking
  EXPECT_EQ(text(main_ids::kOperation), " Mode seeking");
  EXPECT_TRUE(loss_group_enabled(true));
  load(kData + "binary/", "kind_0.fbb");
  EXPECT_EQ(text(main_ids::kOperation), " Not available");
  EXPECT_TRUE(loss_group_enabled(true));
}

TEST_F(ModeLoad, DiffractionWithoutCentreOrders) {
  load(kData + "diffraction_n0/", "modeb.dat");
  ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
  using std::numbers::pi;
  // The angles are given in degrees. With theta 60 and psi 45 the first o6 value is cos(psi) *
  // cos(theta) = 0.7071 * 0.5 = 0.3536.
  const double theta = 60.0 / 180.0 * pi, psi = 45.0 / 180.0 * pi;
  ASSERT_EQ(state.loaded.coefficients.o6.size(), 2u);
  EXPECT_DOUBLE_EQ(state.loaded.coefficients.o6[0].real(), std::cos(psi) * std::cos(theta));
  EXPECT_EQ(state.loaded.coefficients.o6[0].imag(), 0.0);
  // Y T with the jacket (2, 0): T = -cos theta sin psi.
  const double y = std::sqrt(2.0 * 8.854187817620389e-12 / 1.2566370614359173e-6);
  EXPECT_NEAR(state.loaded.coefficients.o6[1].real(), -y * std::cos(theta) * std::sin(psi), 1e-15);
  const double k0 = 6.283185307179586 / 1.55;
  // The wave vector's part along the fibre in a jacket of index sqrt(2), with a negative sign:
  // -(4.0537 * 0.8660) * 1.4142, about -4.965.
  EXPECT_DOUBLE_EQ(state.loaded.mode.beta.real(), -(k0 * std::sin(theta)) * std::sqrt(2.0));
}

TEST_F(ModeLoad, DiffractionAtNormalIncidenceHasNoPropagationConstant) {
  load(kData + "diffraction_theta_0/", "modeb.dat");
  ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
  // At theta 0 the product with the sine is a zero, possibly a negative one; that compares equal
  // to 0, so the exact test holds either way.
  EXPECT_EQ(state.loaded.mode.beta, Complex(0, 0));
  EXPECT_EQ(state.loaded.coefficients.o6.size(), 2u);
}

// The order of the loads is the point: the first, with equal media, sets the tick, and the second,
// with unequal media, must not clear it.
TEST_F(ModeLoad, EqualMediaTickIgnoreCladdingAndItStays) {
  load(kData + "text/", "plain.dat");
  EXPECT_TRUE(layer.control(101, 1110)->checked);
  load(kData + "unequal_media/", "modeb.dat");
  ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
  EXPECT_TRUE(layer.control(101, 1110)->checked);
  EXPECT_TRUE(state.settings.ignore_cladding);
}

// Without a cylinder there is no diameter or pitch to divide, so the dialog shows "NA" in place of
// a ratio.
TEST_F(ModeLoad, NoCylinders) {
  load(kData + "binary/", "zero_cylinders.fbb");
  ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
  EXPECT_EQ(state.loaded.structure.cylinders.group_count, 0);
  EXPECT_EQ(text(main_ids::kDiameterPitch), "NA");
}

// One good mode is loaded, then a series of files that stop at different stages. Since it is not
// loaded again between cases, a change made by one of them would also show in those after it.
TEST_F(ModeLoad, StoppedLoadKeepsThePreviousMode) {
  load(kData + "text/", "plain.dat");
  ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
  const Snapshot before = snapshot();
  const int starts = testing::worker_counts().starts;

  // This folder gets the mode file but no nosym.txt. As SetUp() points the registry to a file that
  // does not exist, there is no second place where the symmetry file could be found.
  const std::string empty_folder = ::testing::TempDir() + "lumorra_no_symmetry/";
  std::filesystem::create_directories(empty_folder);
  // The temporary folder can outlive a run, so a copy left by an earlier one is overwritten rather
  // than refused.
  std::filesystem::copy_file(kData + "binary/plain.fbb", empty_folder + "plain.fbb",
                             std::filesystem::copy_options::overwrite_existing);
  // The position file's bare name names a folder; so does a name that ends in a separator.
  const std::string position_folders = ::testing::TempDir() + "lumorra_position_folders/";
  // A folder that bears the position file's name: the name exists, yet reading it must fail with
  // "Is a directory".
  std::filesystem::create_directories(position_folders + "pos.txt");
  std::filesystem::copy_file(kData + "text/plain.dat", position_folders + "plain.dat",
                             std::filesystem::copy_options::overwrite_existing);
  {
    std::ifstream in(kData + "text/plain.dat");
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(position_folders + "separator_ends_name.dat")
        << "C:\\fibres\\" << body.substr(body.find('\n'));
  }
  const std::string short_symmetry = ::testing::TempDir() + "lumorra_short_symmetry/";
  std::filesystem::create_directories(short_symmetry);
  std::filesystem::copy_file(kData + "binary/plain.fbb", short_symmetry + "plain.fbb",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(kData + "truncated_symmetry.txt", short_symmetry + "nosym.txt",
                             std::filesystem::copy_options::overwrite_existing);
  struct Case {
    std::string folder, name, caption, text;
    bool structure = false;
  };
  // The caption tells two sorts of failure apart: "Lumorra Error:" for a file that cannot be found
  // or a mode class that cannot be used, "Lumorra File Error" for a file that fails while being
  // read. In the latter the channel is 19 for the mode file and 10 for the symmetry or position
  // file.
  const Case cases[] = {
      {kData + "text/", "missing_position_file.dat", "Lumorra Error:",
       "The position file absent_pos.txt could not be found. No such file or directory."},
      {empty_folder, "plain.fbb", "Lumorra Error:",
       "The symmetry file nosym.txt could not be found. No such file or directory."},
      {kData + "binary/", "mode_class_2.fbb",
       "Lumorra Error:", "The mode class 2 is not in the symmetry file nosym.txt."},
      {kData + "binary/", "truncated_a1_record.fbb", "Lumorra File Error",
       "Error reading " + kData + "binary/truncated_a1_record.fbb (channel 19): " +
           "input statement requires too much data."},
      {kData + "binary/", "unexpandable_class.fbb",
       "Lumorra Error:", "The mode class 1 of the symmetry file c5v.txt cannot be expanded."},
      // Refused before the expansion would build a billion images.
      {kData + "binary/", "absurd_symmetry_order.fbb", "Lumorra File Error",
       "Error reading " + kData + "binary/absurd_symmetry_order.fbb (channel 19): " +
           "input statement requires too much data."},
      {kData + "text/", "ends_in_o3.dat", "Lumorra File Error",
       "Error reading " + kData + "text/ends_in_o3.dat (channel 19): end-of-file during read."},
      {position_folders, "plain.dat",
       "Lumorra Error:", "The position file pos.txt could not be found. Is a directory."},
      {position_folders, "separator_ends_name.dat",
       "Lumorra Error:", "The position file  could not be found. Is a directory."},
      {short_symmetry, "plain.fbb", "Lumorra File Error",
       "Error reading " + short_symmetry + "nosym.txt (channel 10): end-of-file during read."},
      {kData, "count_beyond_file.txt", "Lumorra File Error",
       "Error reading " + kData + "count_beyond_file.txt (channel 10): end-of-file during read.",
       true},
  };
  for (const Case& c : cases) {
    boxes.requests.clear();
    load(c.folder, c.name, c.structure);
    ASSERT_EQ(boxes.requests.size(), 1u) << c.name;
    EXPECT_EQ(boxes.requests[0].caption, c.caption) << c.name;
    EXPECT_EQ(boxes.requests[0].text, c.text);
    EXPECT_EQ(snapshot(), before) << c.name;
    // A load that stops must also leave the grid alone, so the number of starts stays that of the
    // first load.
    EXPECT_EQ(testing::worker_counts().starts, starts) << c.name;
  }
  EXPECT_EQ(text(main_ids::kOperation), " Mode seeking");
}

TEST_F(ModeLoad, StructureOnlyView) {
  load(kData + "text/", "pos.txt", true);
  ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
  EXPECT_EQ(text(main_ids::kPositionFileLabel), "pos.txt");
  EXPECT_EQ(state.loaded.mode.mode_class, 1);
  // A structure view has no mode file, so no path is kept for one.
  EXPECT_TRUE(state.files.current_file_path.empty());
  EXPECT_EQ(state.grids.computed_resolution, 1);
  // The size is 2 * (2M + 1): with M = 3 the orders run from -3 to 3, which makes 7, and twice
  // that is 14. No coefficients are read in this view, so all of them stay zero.
  EXPECT_EQ(state.loaded.coefficients.a1.size(), 14u);  // M = 3 from the position file
  for (const Complex& v : state.loaded.coefficients.a1) EXPECT_EQ(v, Complex(0, 0));
  EXPECT_EQ(state.settings.view_box.xmax, 3.0f);
}

TEST_F(ModeLoad, StructureOnlyViewFitsTheCladdingToEqualMedia) {
  load(kData, "equal_media_radius_zero.txt", true);
  ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
  // rho 5 + radius 1 reaches furthest.
  EXPECT_EQ(state.loaded.structure.cladding.inner_radius, 6.0);
  EXPECT_EQ(state.loaded.structure.cladding.outer_radius, 6.1);
  ASSERT_EQ(state.loaded.input_list.items.size(), 2u);
  EXPECT_EQ(state.loaded.input_list.items[0].code, -1);
  // The box takes the cladding's outer radius of 6.1, rounded to single precision.
  EXPECT_EQ(state.settings.view_box, (ViewBox{-6.1f, 6.1f, -6.1f, 6.1f}));
  EXPECT_EQ(text(1015), "-6.100E+00");  // normalised by the settings read after the load
  // This path makes no media test.
  EXPECT_FALSE(state.settings.ignore_cladding);
}

TEST_F(ModeLoad, PositionFileIsLookedUpByItsBareNameInTheDataFolder) {
  for (const char* name : {"windows_path_in_line_1.dat", "slash_path_in_line_1.dat"}) {
    boxes.requests.clear();
    // Cleared first, so that "pos.txt" can only come from the load under test and not from the
    // round before.
    layer.set_text(*state.dlg_main, main_ids::kPositionFileLabel, "");
    load(kData + "text/", name);
    ASSERT_TRUE(boxes.requests.empty()) << name << ": " << last_box_text();
    EXPECT_EQ(text(main_ids::kPositionFileLabel), "pos.txt") << name;
    EXPECT_EQ(state.loaded.structure.cladding.outer_radius, 3.0) << name;
  }
}

// Both forms of each example hold the same mode.
TEST_F(ModeLoad, BinaryAndTextFormsAgree) {
  for (const char* example : {"step_index", "hexagonal"}) {
    const std::string folder = testing::example_path(std::string(example) + "/");
    load(folder, std::string(example) + ".fbb");
    ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
    // Copies, because the second load overwrites state.loaded. The text form can be used through a
    // reference, as it is the last one loaded.
    const FibreStructure binary_structure = state.loaded.structure;
    const ModeData binary_mode = state.loaded.mode;
    const ExpansionCoefficients binary = state.loaded.coefficients;
    load(folder, std::string(example) + "b.dat");
    ASSERT_TRUE(boxes.requests.empty()) << last_box_text();
    const ExpansionCoefficients& text = state.loaded.coefficients;
    EXPECT_EQ(state.loaded.mode.n_eff, binary_mode.n_eff) << example;
    EXPECT_EQ(state.loaded.mode.wavelength, binary_mode.wavelength) << example;
    EXPECT_EQ(state.loaded.structure.order, binary_structure.order) << example;
    EXPECT_EQ(state.loaded.structure.gorder, binary_structure.gorder) << example;
    EXPECT_EQ(state.loaded.structure.cylinders.group_count, binary_structure.cylinders.group_count);
    // Exact equality: the decimal numbers of the text file have to read back to the very values of
    // the binary one.
    EXPECT_EQ(text.a1, binary.a1) << example;
    EXPECT_EQ(text.a2, binary.a2) << example;
    EXPECT_EQ(text.o1, binary.o1) << example;
    EXPECT_EQ(text.o5, binary.o5) << example;
    EXPECT_EQ(text.o6, binary.o6) << example;
    const CylinderTable& t = state.loaded.structure.cylinders;
    // Groups and members count from 1, and groups may differ in size, so the inner limit is asked
    // for each group.
    for (int g = 1; g <= t.group_count; ++g)
      for (int j = 1; j <= members_in_group(t, g); ++j) {
        EXPECT_EQ(t.cell(g, j).rho, binary_structure.cylinders.cell(g, j).rho);
        EXPECT_EQ(t.cell(g, j).phi, binary_structure.cylinders.cell(g, j).phi);
      }
  }
}

// Uses a bare state without the fixture's hooks, so the edits keep the text that
// set_view_box_radius wrote, "  -6.100000", and not the normalised "-6.100E+00" seen after a load.
TEST(OpenMode, ViewBoxRadiusSetsTheBoxAndItsEdits) {
  ViewerState state;
  platform::MemoryDialogLayer dialogs;
  state.dialogs = &dialogs;
  state.dlg_main = dialogs.init_dialog(101);
  set_view_box_radius(state, 6.1);
  EXPECT_EQ(state.settings.view_box, (ViewBox{-6.1f, 6.1f, -6.1f, 6.1f}));
  // Each edit as a free-form single-precision text, before the settings read-back.
  const std::pair<int, std::string> edits[] = {
      {1015, "  -6.100000"}, {1016, "  -6.100000"}, {1017, "   6.100000"}, {1018, "   6.100000"}};
  for (const auto& [id, text] : edits) {
    std::string shown;
    dialogs.get_text(*state.dlg_main, id, shown);
    EXPECT_EQ(shown, text) << id;
  }
  // With no dialogs attached there are no edits to write, but the box must still be set. 12.5 is
  // exact in single precision.
  ViewerState without_dialogs;
  set_view_box_radius(without_dialogs, 12.5);
  EXPECT_EQ(without_dialogs.settings.view_box.xmax, 12.5f);
}

}  // namespace
}  // namespace viewer
