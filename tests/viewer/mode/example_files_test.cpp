// The example modes through the viewer's own load: both coefficient layouts give the
// same mode, its first map shows it, and the step-index mode read from its text file
// is still continuous at the core surface.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include "tests/support/example_mode.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/mode_load.h"
#include "viewer/mode/synthesis.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {
namespace {

LoadFound load(const std::string& folder, const std::string& file) {
  LoadRequest request;
  request.data_folder = testing::example_path(folder + "/");
  request.name = request.data_folder + file;
  return load_mode(request, LoadedMode{});
}

void expect_same_mode(const LoadedMode& a, const LoadedMode& b) {
  EXPECT_EQ(a.mode.n_eff, b.mode.n_eff);
  EXPECT_EQ(a.mode.wavelength, b.mode.wavelength);
  EXPECT_EQ(a.structure.order, b.structure.order);
  EXPECT_EQ(a.structure.gorder, b.structure.gorder);
  EXPECT_EQ(a.structure.matrix_index, b.structure.matrix_index);
  EXPECT_EQ(a.structure.cladding.inner_radius, b.structure.cladding.inner_radius);
  EXPECT_EQ(a.structure.cylinders.group_count, b.structure.cylinders.group_count);
  const ExpansionCoefficients& x = a.coefficients;
  const ExpansionCoefficients& y = b.coefficients;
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
    const LoadFound text = load(name, std::string(name) + "b.dat");
    const LoadFound binary = load(name, std::string(name) + ".fbb");
    expect_same_mode(text.mode, binary.mode);
    // The tests' own reader agrees with the viewer's.
    ViewerState own;
    ASSERT_TRUE(
        testing::load_example(own, testing::example_path(std::string(name) + "/" + name + ".fbb")));
    expect_same_mode(own.loaded, binary.mode);
  }
}

// The first map (S_z, real part, over the box the load sets, at the 101 points per
// side of the README's command) peaks just inside the colour range 0 to 0.1 that the
// viewer starts with, so that it shows the mode instead of a nearly black square.
TEST(ExampleFiles, FirstMapPeaksJustInsideTheStartingColourRange) {
  for (const char* name : {"step_index", "hexagonal"}) {
    SCOPED_TRACE(name);
    const LoadFound found = load(name, std::string(name) + "b.dat");
    ViewerState s;
    s.loaded = found.mode;
    s.settings.ignore_cladding = found.equal_media;
    const float rb = float(*found.box_radius);  // the box the load sets
    field_grid_thread(s, 101, ViewBox{-rb, rb, -rb, rb}, 4);
    EXPECT_NEAR(s.extremal.max_at(3, 3, 1, 1, 1), 0.09, 1e-9);  // over every point
  }
}

TEST(ExampleFiles, StepIndexFromTextIsContinuousAtCoreSurface) {
  const LoadFound text = load("step_index", "step_indexb.dat");
  EXPECT_TRUE(text.equal_media);
  const std::atomic<bool> ignore_cladding{true};
  const SynthesisInputs in = synthesis_inputs(text.mode, ignore_cladding, nullptr);
  const double a = text.mode.structure.cylinders.cell(1, 1).radius;
  for (double theta : {0.3, 1.9}) {
    PointField ei, hi, si, eo, ho, so;
    synthesize_fields_at_point(in, ei, hi, si, a, theta, true);
    synthesize_fields_at_point(in, eo, ho, so, a, theta, false);
    EXPECT_LT(std::abs(ei[2] - eo[2]), 1e-9 * std::abs(ei[5]));
    EXPECT_LT(std::abs(ei[4] - eo[4]), 1e-9 * std::abs(ei[5]));
    for (int c = 0; c < 6; ++c) EXPECT_LT(std::abs(hi[c] - ho[c]), 1e-9 * std::abs(hi[5])) << c;
  }
}

}  // namespace
}  // namespace viewer
