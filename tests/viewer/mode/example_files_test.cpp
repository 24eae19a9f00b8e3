// The example modes through the viewer's own load: both coefficient layouts give the
// same mode, its first map shows it, and the step-index mode read from its text file
// is still continuous at the core surface.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/memory_dialog_layer.h"
#include "tests/support/example_mode.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/mode_load.h"
#include "viewer/mode/synthesis.h"
#include "viewer/mode/viewer_state.h"
#include "worker_hooks.h"

namespace viewer {
namespace {

struct Loaded {
  std::unique_ptr<ViewerState> state = std::make_unique<ViewerState>();
  platform::MemoryDialogLayer dialogs;
};

void load(Loaded& l, const std::string& folder, const std::string& file) {
  l.state->dialogs = &l.dialogs;
  l.state->dlg_main = l.dialogs.init_dialog(101);
  l.state->dlg_tools = l.dialogs.init_dialog(105);
  ASSERT_NE(l.state->dlg_main, nullptr);
  l.state->files.data_folder = testing::example_path(folder + "/");
  l.dialogs.set_text(*l.state->dlg_main, kFileNameEdit, l.state->files.data_folder + file);
  // No thread to start: the load's grid run (5 x 5 points) ends on this thread, before
  // the state does.
  l.state->run.seams.starting_thread = testing::refuse_thread;
  load_mode_file(*l.state, *l.state->dlg_main, 1013, platform::kKindClick);
  ASSERT_TRUE(l.state->loaded.coefficients.present) << file;
}

void expect_same_mode(const ViewerState& a, const ViewerState& b) {
  EXPECT_EQ(a.loaded.mode.n_eff, b.loaded.mode.n_eff);
  EXPECT_EQ(a.loaded.mode.wavelength, b.loaded.mode.wavelength);
  EXPECT_EQ(a.loaded.structure.order, b.loaded.structure.order);
  EXPECT_EQ(a.loaded.structure.gorder, b.loaded.structure.gorder);
  EXPECT_EQ(a.loaded.structure.matrix_index, b.loaded.structure.matrix_index);
  EXPECT_EQ(a.loaded.structure.cladding.inner_radius, b.loaded.structure.cladding.inner_radius);
  EXPECT_EQ(a.loaded.structure.cylinders.group_count, b.loaded.structure.cylinders.group_count);
  const ExpansionCoefficients& x = a.loaded.coefficients;
  const ExpansionCoefficients& y = b.loaded.coefficients;
  for (const auto& [u, v] : {std::pair{&x.a1, &y.a1},
                             {&x.a2, &y.a2},
                             {&x.o1, &y.o1},
                             {&x.o2, &y.o2},
                             {&x.o3, &y.o3},
                             {&x.o4, &y.o4},
                             {&x.o5, &y.o5}}) {
    ASSERT_EQ(u->size(), v->size());
    EXPECT_EQ(std::memcmp(u->data(), v->data(), u->size() * sizeof(Complex)), 0);
  }
}

TEST(ExampleFiles, BothLayoutsGiveTheSameMode) {
  for (const char* name : {"step_index", "hexagonal"}) {
    SCOPED_TRACE(name);
    Loaded text, binary;
    load(text, name, std::string(name) + "b.dat");
    load(binary, name, std::string(name) + ".fbb");
    expect_same_mode(*text.state, *binary.state);
    // The tests' own reader agrees with the viewer's.
    ViewerState own;
    ASSERT_TRUE(
        testing::load_example(own, testing::example_path(std::string(name) + "/" + name + ".fbb")));
    expect_same_mode(own, *binary.state);
  }
}

// The first map (S_z, real part, over the box the load sets, at the 101 points per
// side of the README's command) peaks just inside the colour range 0 to 0.1 that the
// viewer starts with, so that it shows the mode instead of a nearly black square.
TEST(ExampleFiles, FirstMapPeaksJustInsideTheStartingColourRange) {
  for (const char* name : {"step_index", "hexagonal"}) {
    SCOPED_TRACE(name);
    Loaded l;
    load(l, name, std::string(name) + "b.dat");
    ViewerState& s = *l.state;
    field_grid_thread(s, 101, s.settings.view_box, 4);
    EXPECT_NEAR(s.extremal.max_at(3, 3, 1, 1, 1), 0.09, 1e-9);  // over every point
  }
}

TEST(ExampleFiles, StepIndexFromTextIsContinuousAtCoreSurface) {
  Loaded text;
  load(text, "step_index", "step_indexb.dat");
  const ViewerState& s = *text.state;
  EXPECT_TRUE(s.settings.ignore_cladding.load());
  const double a = s.loaded.structure.cylinders.cell(1, 1).radius;
  for (double theta : {0.3, 1.9}) {
    PointField ei, hi, si, eo, ho, so;
    synthesize_fields_at_point(
        synthesis_inputs(s.loaded, s.settings.ignore_cladding, s.bessel_log.get()), ei, hi, si, a,
        theta, true);
    synthesize_fields_at_point(
        synthesis_inputs(s.loaded, s.settings.ignore_cladding, s.bessel_log.get()), eo, ho, so, a,
        theta, false);
    EXPECT_LT(std::abs(ei[2] - eo[2]), 1e-9 * std::abs(ei[5]));
    EXPECT_LT(std::abs(ei[4] - eo[4]), 1e-9 * std::abs(ei[5]));
    for (int c = 0; c < 6; ++c) EXPECT_LT(std::abs(hi[c] - ho[c]), 1e-9 * std::abs(hi[5])) << c;
  }
}

}  // namespace
}  // namespace viewer
