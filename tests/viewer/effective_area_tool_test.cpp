#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tools_dialog_fixture.h"

namespace viewer {
namespace {

using EffectiveAreaTool = testing::ToolsDialog;

constexpr int kCompute = 1084;

// A uniform |E_x| = 1 on the points of the given region codes of the 5 x 5 grid over
// [-1, 1]^2, whose 3 x 3 inner points are matrix and the ring cladding.
void uniform_field(FieldGridSet& g, std::initializer_list<double> codes) {
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= 5; ++j) {
      const double code = g.e_grid.at(i, j, 8).real();
      bool on = false;
      for (double c : codes) on = on || c == code;
      g.e_grid.at(i, j, 1) = on ? std::complex<double>(0.6, -0.8) : std::complex<double>();
    }
  }
}

TEST_F(EffectiveAreaTool, TextsOfTheResultEdit) {
  make_grid(5);
  s_.loaded.lattice.pitch = 1.5;
  select(1086, 1);
  select(1087, 1);
  struct Case {
    std::initializer_list<double> codes;
    bool normalise;
    const char* text;
  } cases[] = {
      // Nine points of weight (2/4)^2: the area they cover, 2.25.
      {{3.0}, false, "     2.25000000 \xc2\xb5m\xc2\xb2"},
      {{3.0}, true, "     1.00000000"},
      // A field confined to the cladding has no area.
      {{2.0}, false, "n/a"},
  };
  for (const Case& c : cases) {
    uniform_field(s_.grids, c.codes);
    tick(1107, c.normalise);
    aeff_compute_clicked(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
    EXPECT_EQ(text(105, 1085), c.text);
  }
  EXPECT_EQ(text(101, 1039), "Done");
  EXPECT_TRUE(boxes_.requests.empty());
}

TEST_F(EffectiveAreaTool, ProgressStepsOncePerRowThenDone) {
  make_grid(5);
  uniform_field(s_.grids, {3.0});
  select(1086, 1);
  select(1087, 1);
  dialogs_.clear_calls();
  aeff_compute_clicked(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
  EXPECT_EQ(progress_and_status(), steps_then_done(5));
}

TEST_F(EffectiveAreaTool, NormalisingWithoutALatticeIsNotAvailable) {
  make_grid(5);
  uniform_field(s_.grids, {3.0});
  select(1086, 1);
  select(1087, 1);
  tick(1107, true);
  aeff_compute_clicked(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
  EXPECT_EQ(text(105, 1085), "n/a");
}

TEST_F(EffectiveAreaTool, RefusedWithoutAGrid) {
  aeff_compute_clicked(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
  ASSERT_EQ(boxes_.requests.size(), 1u);
  EXPECT_EQ(boxes_.requests[0].text, "No field grid is computed: please compute the field first.");
  EXPECT_EQ(text(105, 1085), "");
}

// The exact area of |E_x| of the step-index HE11 mode inside the inner radius (12 um),
// by tests/data/viewer/step_index_effective_area.py (Gauss-Legendre in r split at the
// core surface, trapezoid in theta; converged to all printed digits).
constexpr double kExactStepIndexArea = 72.02829332139385;

TEST_F(EffectiveAreaTool, StepIndexAreaConvergesToTheExactIntegral) {
  load("step_index");
  // Cladding expansions on, so that the area counts the disk inside the inner radius
  // (with "Ignore Cladding" the whole box is matrix).
  s_.settings.ignore_cladding = false;
  select(1086, 1);
  select(1087, 1);
  tick(1107, false);
  double last_error = 1.0;
  for (int n : {101, 201, 401}) {
    compute_grid(n, 12.0f);
    aeff_compute_clicked(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
    const std::string shown = text(105, 1085);
    ASSERT_EQ(shown.substr(15), " \xc2\xb5m\xc2\xb2");
    const double area = *read_double_text(shown.substr(0, 15));
    const double error = std::abs(area / kExactStepIndexArea - 1.0);
    std::printf("N = %d: A_eff %s, relative error %.2e\n", n, shown.c_str(), error);
    EXPECT_LT(error, last_error) << n;
    if (n >= 201) {
      EXPECT_LT(error, 1e-3) << n;
    }
    last_error = error;
  }
}

}  // namespace
}  // namespace viewer
