/*
 * Runs the Wijngaard check's two handlers by direct call against the fixture's in-memory dialogs
 * and compares the result field, message boxes, trace file and cylinder colour they leave behind.
 * Tests that need a mode go through a derived fixture, whose start step must come before a check.
 * The last two use the plain fixture and so run with no mode loaded. Inputs travel as control
 * texts, except the boundary, which is set in the viewer's settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "textio/fixed_form.h"
#include "tools_dialog_fixture.h"

namespace viewer {
namespace {

using WijngaardTool = testing::ToolsDialog;

constexpr int kCheck = 1058;

class WijngaardOn : public WijngaardTool {
 protected:
  // Leaves inputs the check accepts: 100 points, cylinder 1/1, no trace, boundary 1. The result
  // field gets "old" as a marker, so a test can tell a check that wrote a result from one that
  // stopped early.
  void start(const std::string& example) {
    load(example);
    select(1074, 1);
    set_text(1056, "100");
    set_text(1059, "1");
    set_text(1057, "1");
    set_text(1060, "old");
    tick(1061, false);
    s_.settings.wijngaard_region = 1;
  }
  void check() { on_wijngaard_check(s_, *s_.dlg_tools, kCheck, platform::kKindClick); }
};

TEST_F(WijngaardOn, TheExactModeIsContinuousAcrossTheCoreSurface) {
  start("step_index");
  for (int component : {1, 2}) {
    select(1074, component);
    check();
    ASSERT_EQ(text(105, 1060).size(), 24u);
    const double w = *read_double_text(text(105, 1060));
    std::printf("W of %s at the core surface: %s\n", component == 1 ? "E_z" : "H_z",
                text(105, 1060).c_str());
    EXPECT_LT(w, 1e-9) << component;
  }
  EXPECT_EQ(text(101, 1039), "Done");
  EXPECT_EQ(s_.loaded.structure.cylinders.cell(1, 1).colour, kColourHighlight);
}

// Each case spoils one input. Ten points are refused while the later cases get past that test with
// 11, so the limit is exclusive; an empty text is refused like too small a count.
TEST_F(WijngaardOn, CylinderNumbersAndCountsOutsideTheirRangeAreRefused) {
  start("hexagonal");
  const CylinderTable& t = s_.loaded.structure.cylinders;
  const int groups = t.group_count;
  // The member limit belongs to the chosen group: the secondary-number case uses primary 2, so the
  // bound is taken from group 2, which the next assertion makes sure exists.
  const int members = members_in_group(t, 2);
  ASSERT_GT(groups, 2);
  // I12 right-justifies the count in twelve columns, so the expected message has padding: a count
  // of 7 appears as eleven blanks and the digit.
  const auto bound = [](int count) {
    return "Please enter a number between 1 and " + textio::format_fields("(I12)", {count}) + ".";
  };
  struct Case {
    std::string points, primary, secondary, text, caption;
  } cases[] = {
      {"10", "1", "1", "Number of points must be greater than 10.",
       "Please check Number of points."},
      {"", "1", "1", "Number of points must be greater than 10.", "Please check Number of points."},
      {"11", "0", "1", bound(groups), "Invalid primary cylinder number."},
      {"11", std::to_string(groups + 1), "1", bound(groups), "Invalid primary cylinder number."},
      {"11", "2", std::to_string(members + 1), bound(members),
       "Invalid secondary cylinder number."},
      {"11", "x", "1", "The text of \"Cylinder primary number :\" is not a number.",
       "Lumorra Error:"},
  };
  for (const Case& c : cases) {
    boxes_.requests.clear();
    set_text(1056, c.points);
    set_text(1059, c.primary);
    set_text(1057, c.secondary);
    check();
    ASSERT_EQ(boxes_.requests.size(), 1u) << c.text;
    EXPECT_EQ(boxes_.requests[0].text, c.text);
    EXPECT_EQ(boxes_.requests[0].caption, c.caption);
    EXPECT_EQ(boxes_.requests[0].icon, platform::Icon::none);
    // The marker is not reset between cases, so a write by an earlier refusal would show here too.
    EXPECT_EQ(text(105, 1060), "old");
  }
}

// In list-directed input a slash or a lone comma is a null value, not a malformed number, so
// neither draws the message that "x" does.
TEST_F(WijngaardOn, NullCylinderNumbersMeanTheFirstCylinder) {
  start("hexagonal");
  set_text(1056, "11");
  set_text(1059, "/");
  set_text(1057, ",");
  check();
  EXPECT_TRUE(boxes_.requests.empty());
  EXPECT_EQ(s_.loaded.structure.cylinders.cell(1, 1).colour, kColourHighlight);
  EXPECT_NE(text(105, 1060), "old");
}

TEST_F(WijngaardOn, TraceFileHasOneLinePerPointEndingAtAFullTurn) {
  start("step_index");
  set_text(1056, "11");
  tick(1061, true);
  // Answers for two checks in order: the first saves to this path, the second is a cancel.
  files_.answers.push_back(path("trace.txt"));
  files_.answers.push_back(std::nullopt);
  check();
  const std::string trace = contents(path("trace.txt"));
  std::vector<std::string> lines;
  // Only text closed by CR LF counts as a line, and the 63 characters checked below exclude that
  // ending.
  for (std::size_t at = 0, end; (end = trace.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(trace.substr(at, end - at));
  ASSERT_EQ(lines.size(), 11u);
  for (const std::string& l : lines) EXPECT_EQ(l.size(), 63u) << l;
  // 2 pi / 11 and 2 pi.
  EXPECT_EQ(lines.front().substr(0, 16), " 0.57119866E+00 ");
  EXPECT_EQ(lines.back().substr(0, 16), " 0.62831853E+01 ");

  ASSERT_EQ(files_.requests.size(), 1u);
  const platform::FileDialogRequest& r = files_.requests[0].request;
  EXPECT_EQ(filters_of(r),
            (std::vector<std::string>{"Text File|*.txt", "Data File|*.dat", "All Files|*.*"}));
  EXPECT_TRUE(r.prompt_overwrite);

  // The next dialog starts with the last name; a cancel keeps W as it was.
  const std::string w = text(105, 1060);
  set_text(1060, "kept");
  s_.settings.wijngaard_region = 2;
  check();
  ASSERT_EQ(files_.requests.size(), 2u);
  EXPECT_EQ(files_.requests[1].request.initial_name, path("trace.txt"));
  EXPECT_TRUE(files_.requests[1].request.filters.empty());
  EXPECT_EQ(text(105, 1060), "kept");
  EXPECT_NE(w, "old");
}

// With boundaries 2 to 4, zero points yields "n/a" without a message box, unlike the cylinder
// boundary, where 10 or fewer are refused.
TEST_F(WijngaardOn, CircleBoundariesGiveIgnoreCladdingBackAndNoPointsIsNotAvailable) {
  start("step_index");
  ASSERT_TRUE(s_.settings.ignore_cladding);
  for (int boundary : {2, 3, 4}) {
    s_.settings.wijngaard_region = boundary;
    set_text(1056, "0");
    check();
    EXPECT_EQ(text(105, 1060), "n/a") << boundary;
    set_text(1056, "40");
    check();
    EXPECT_TRUE(read_double_text(text(105, 1060)).has_value()) << boundary;
    EXPECT_TRUE(s_.settings.ignore_cladding) << boundary;
  }
  EXPECT_TRUE(boxes_.requests.empty());
}

TEST_F(WijngaardTool, RefusedWithoutAMode) {
  on_wijngaard_check(s_, *s_.dlg_tools, kCheck, platform::kKindClick);
  ASSERT_EQ(boxes_.requests.size(), 1u);
  EXPECT_EQ(boxes_.requests[0].text, "No mode is loaded: please open a mode file first.");
}

// The cylinder boundary comes last, so its case also shows that both number fields are enabled
// again after the others disabled them.
TEST_F(WijngaardTool, OnlyTheCylinderBoundaryTakesCylinderNumbers) {
  struct Case {
    int radio, region;
    bool numbers;
  } cases[] = {{1070, 2, false}, {1069, 3, false}, {1071, 4, false}, {1068, 1, true}};
  for (const Case& c : cases) {
    ASSERT_TRUE(dialogs_.click(105, c.radio));
    on_wijngaard_region(s_, *s_.dlg_tools, c.radio, platform::kKindClick);
    EXPECT_EQ(s_.settings.wijngaard_region, c.region);
    EXPECT_EQ(dialogs_.control(105, 1059)->enabled, c.numbers);
    EXPECT_EQ(dialogs_.control(105, 1057)->enabled, c.numbers);
  }
}

}  // namespace
}  // namespace viewer
