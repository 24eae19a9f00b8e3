/*
 * Exercises the loss computation both through dialog 105 and by calling radial_power_flux
 * directly. The click tests fill in the radius (1066) and the number of points (1063), fire
 * on_compute_loss and read the results from 1064 and 1065; a mode has to be loaded and then a grid
 * computed before a click gets that far. The radius is remembered in s_.tools.loss_radius between
 * clicks, so the order of clicks within a test matters. The direct tests demand exactly equal flux
 * for different numbers of threads.
 */
#include "viewer/loss_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/viewer/mode/worker_hooks.h"
#include "textio/free_form.h"
#include "tools_dialog_fixture.h"

namespace viewer {
namespace {

using LossTool = testing::ToolsDialog;

constexpr int kCompute = 1062;

TEST_F(LossTool, RefusesWithoutAModeOrAGrid) {
  on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
  load("step_index");
  on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
  // At the first click both mode and grid are missing and the box names the mode, so the mode is
  // checked first.
  ASSERT_EQ(boxes_.requests.size(), 2u);
  EXPECT_EQ(boxes_.requests[0].text, "No mode is loaded: please open a mode file first.");
  EXPECT_EQ(boxes_.requests[1].text, "No field grid is computed: please compute the field first.");
  for (const auto& b : boxes_.requests) {
    EXPECT_EQ(b.caption, "Lumorra Error:");
    EXPECT_EQ(b.icon, platform::Icon::none);
  }
  EXPECT_EQ(text(105, 1064), "");
}

// Gets a test past the mode and grid checks with a valid number of points, leaving the radius to
// the test. The odd grid count, 101, puts a grid point on the axis.
class LossOnStepIndex : public LossTool {
 protected:
  void SetUp() override {
    LossTool::SetUp();
    load("step_index");
    compute_grid(101, 12.0f);
    set_text(1063, "100");
  }
};

TEST_F(LossOnStepIndex, TenPointsOrAnEmptyCountIsRefused) {
  // 10 is the largest refused count; the progress test runs with 11. An empty edit is treated as
  // too small a count, not as unreadable text.
  for (const char* n : {"10", ""}) {
    boxes_.requests.clear();
    set_text(1063, n);
    on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
    ASSERT_EQ(boxes_.requests.size(), 1u) << n;
    EXPECT_EQ(boxes_.requests[0].text, "Number of points must be greater than 10.");
    EXPECT_EQ(boxes_.requests[0].caption, "Please check Number of points.");
    EXPECT_EQ(text(105, 1064), "");
    // The radius edit is still empty, so a refused count stops the click before a default radius
    // is written back.
    EXPECT_EQ(text(105, 1066), "");
  }
}

TEST_F(LossOnStepIndex, ATextThatIsNotANumberNamesItsField) {
  struct Case {
    int id;
    const char* value;
    const char* message;
  } cases[] = {{1066, "four", "The text of \"radius:\" is not a number."},
               {1066, "nan", "The text of \"radius:\" is not a number."},
               {1063, "12.5", "The text of \"Number of points:\" is not a number."}};
  for (const Case& c : cases) {
    boxes_.requests.clear();
    // Both edits return to acceptable values first, so only the text under test can cause the box.
    set_text(1066, "");
    set_text(1063, "100");
    set_text(c.id, c.value);
    on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
    ASSERT_EQ(boxes_.requests.size(), 1u) << c.value;
    EXPECT_EQ(boxes_.requests[0].text, c.message);
    EXPECT_EQ(text(105, 1064), "");
    // Nothing is stored on refusal: neither the bad radius nor, when the count is at fault, the
    // default for the empty one.
    EXPECT_EQ(s_.tools.loss_radius, 0.0);
  }
}

TEST_F(LossOnStepIndex, AnEmptyOrZeroRadiusBecomesJustInsideTheInnerRadius) {
  // The factor is single precision: 0.99f widens to about 0.99000000954, giving 11.8800001144409
  // rather than 11.88. Using 0.99 here would change the expected text.
  const std::string expected = textio::list_text({double(0.99f) * 12.0});
  for (const char* r : {"", "0"}) {
    // Without this reset the second pass could pick up the radius stored by the first instead of
    // working out the default.
    s_.tools.loss_radius = 0.0;
    set_text(1066, r);
    on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
    EXPECT_EQ(text(105, 1066), expected) << r;
    EXPECT_EQ(text(105, 1066).size(), 24u);
  }
  // An empty edit keeps the radius of the last click.
  set_text(1066, "5");
  on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
  set_text(1066, "");
  on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
  EXPECT_EQ(text(105, 1066), "   5.00000000000000     ");
  EXPECT_TRUE(boxes_.requests.empty());
}

TEST_F(LossOnStepIndex, ANullRadiusKeepsTheRadiusOfTheLastClick) {
  set_text(1066, "5");
  on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
  // Null values as in Fortran list-directed input: a bare comma, a slash that ends the input, a
  // null item ahead of a second item 7, and a repeat count with no value. In particular " , 7"
  // must not be read as 7.
  for (const char* r : {",", "/", " , 7", "2*"}) {
    set_text(1066, r);
    on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
    EXPECT_EQ(text(105, 1066), "   5.00000000000000     ") << r;
  }
  EXPECT_TRUE(boxes_.requests.empty());
}

TEST_F(LossOnStepIndex, ABoundModeLosesNothing) {
  set_text(1066, "8");
  on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
  // A full-width number has 24 characters and "n/a" has three, so this stops the test before the
  // unchecked dereferences below.
  ASSERT_EQ(text(105, 1064).size(), 24u);
  const double loss = *read_double_text(text(105, 1064));
  const double im_neff = *read_double_text(text(105, 1065));
  // A real propagation constant carries no radial power: what is left is rounding.
  EXPECT_LT(std::abs(loss), 1e-3) << text(105, 1064);
  std::printf("loss of the bound step-index mode: %s dB/km, Im(n_eff) %s\n",
              text(105, 1064).c_str(), text(105, 1065).c_str());
  EXPECT_LT(std::abs(im_neff), 1e-16) << text(105, 1065);
}

TEST_F(LossOnStepIndex, ProgressStepsOncePerPointThenDone) {
  set_text(1063, "11");
  // Drops the calls recorded during SetUp, which would otherwise precede the expected steps.
  dialogs_.clear_calls();
  on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
  EXPECT_EQ(progress_and_status(), steps_then_done(11));
}

TEST_F(LossOnStepIndex, NoGridPointInsideTheDiskShowsNotAvailable) {
  // With an even count no grid point lies on the axis; the nearest is 0.12 away.
  compute_grid(100, 12.0f);
  // The grid spacing is 24 / 99, about 0.24, so a disk of radius 0.01 around the axis falls
  // between the points.
  set_text(1066, "0.01");
  on_compute_loss(s_, *s_.dlg_tools, kCompute, platform::kKindClick);
  EXPECT_EQ(text(105, 1064), "n/a");
  EXPECT_EQ(text(105, 1065), "n/a");
}

TEST_F(LossTool, RadialFluxIsTheSameForAnyThreadCountAndAnnouncesPointsInOrder) {
  load("hexagonal");
  const double radius = 0.9 * s_.loaded.structure.cladding.inner_radius;
  std::vector<int> order;
  const double one = radial_power_flux(s_, radius, 37, 1, {});
  const double many = radial_power_flux(s_, radius, 37, 5, [&](int k) { order.push_back(k); });
  // Floating-point sums depend on the order of addition, so exact equality requires a summation
  // that does not vary with thread timing.
  EXPECT_EQ(one, many);
  // Rules out two results that agree merely because both are zero.
  EXPECT_NE(one, 0.0);
  ASSERT_EQ(order.size(), 37u);
  // Points are numbered from 1. The callback appends to a plain vector without a lock, so
  // announcements must not overlap either.
  for (int k = 1; k <= 37; ++k) EXPECT_EQ(order[std::size_t(k - 1)], k);
}

// Threads that cannot start are left out; with none, the calling thread computes
// every point and still announces them in order.
TEST_F(LossTool, RadialFluxIsTheSameWhateverThreadsCanStart) {
  load("hexagonal");
  const double radius = 0.9 * s_.loaded.structure.cladding.inner_radius;
  // The reference value is taken before the seam starts limiting threads.
  const double one = radial_power_flux(s_, radius, 37, 1, {});
  s_.run.seams.starting_thread = testing::limited_threads;
  // 0 leaves the calling thread alone; 2 allows only some of the helpers to start.
  for (int left : {0, 2}) {
    testing::threads_left() = left;
    std::vector<int> order;
    EXPECT_EQ(radial_power_flux(s_, radius, 37, 5, [&](int k) { order.push_back(k); }), one)
        << left;
    ASSERT_EQ(order.size(), 37u);
    for (int k = 1; k <= 37; ++k) EXPECT_EQ(order[std::size_t(k - 1)], k);
  }
}

}  // namespace
}  // namespace viewer
