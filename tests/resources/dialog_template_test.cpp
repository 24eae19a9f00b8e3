/*
 * Checks the dialog templates of the three programs as plain data, without creating a window.
 * Templates are looked up by program and identifier, then compared with tables of expected
 * captions, sizes, flags and list items. Other tests apply general rules to the dialogs that
 * all_dialogs collects: controls stay inside, identifiers don't repeat, and a hidden cancel button
 * and a default button are present. A change to a template therefore often needs a matching change
 * in a table here.
 */
#include "resources/dialog_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using resources::ControlKind;
using resources::DialogTemplate;
using resources::find_dialog_template;
using resources::Program;

// The order matters: the identifier test takes entry 0 as the viewer's main dialog and entry 1 as
// its tools dialog. A new dialog belongs at the end.
std::vector<const DialogTemplate*> all_dialogs() {
  return {find_dialog_template(Program::viewer, 101), find_dialog_template(Program::viewer, 105),
          find_dialog_template(Program::install, 101),
          find_dialog_template(Program::uninstall, 101)};
}

TEST(DialogTemplates, LookupByProgramAndId) {
  struct Case {
    Program program;
    int id;
    const char* caption;
    int width, height;
  };
  const Case cases[] = {
      {Program::viewer, 101, "Lumorra Field Explorer", 182, 365},
      {Program::viewer, 105, "Lumorra Advanced Tools", 205, 317},
      {Program::install, 101, "Install Fibre Package...", 221, 233},
      {Program::uninstall, 101, "Uninstall Fibre Package !", 220, 81},
  };
  for (const auto& c : cases) {
    const DialogTemplate* d = find_dialog_template(c.program, c.id);
    ASSERT_NE(d, nullptr) << c.caption;
    EXPECT_EQ(d->resource_id, c.id);
    EXPECT_EQ(d->caption, c.caption);
    EXPECT_EQ(d->font_name, "MS Sans Serif");
    EXPECT_EQ(d->font_size, 8);
    EXPECT_EQ(d->width, c.width);
    EXPECT_EQ(d->height, c.height);
  }
  // Identifiers count per program: 105 exists for the viewer but not for the installer.
  EXPECT_EQ(find_dialog_template(Program::install, 105), nullptr);
  EXPECT_EQ(find_dialog_template(Program::viewer, 102), nullptr);
}

// A mistyped coordinate shows up as a control sticking out of its dialog. Lists are
// measured closed (their template height includes the opened list).
TEST(DialogTemplates, EveryControlLiesInsideItsDialog) {
  for (const DialogTemplate* d : all_dialogs()) {
    for (const auto& c : d->controls) {
      // A closed list is taken as 12 units high, whatever its template says.
      const int height = c.kind == ControlKind::drop_down_list ? 12 : c.height;
      EXPECT_GE(c.x, 0) << d->caption << " " << c.id << " " << c.text;
      EXPECT_GE(c.y, 0) << d->caption << " " << c.id << " " << c.text;
      // Touching the edge is allowed. In a dialog 182 wide, a control at x 170 with width 12 ends
      // at 182 and passes, and one unit more fails.
      EXPECT_LE(c.x + c.width, d->width) << d->caption << " " << c.id << " " << c.text;
      EXPECT_LE(c.y + height, d->height) << d->caption << " " << c.id << " " << c.text;
      EXPECT_GT(c.width, 0);
      EXPECT_GT(c.height, 0);
    }
  }
}

TEST(DialogTemplates, IdsAreUniqueWithinADialogAndReusedOnlyWhereExpected) {
  std::set<int> main_ids, tools_ids;
  for (const DialogTemplate* d : all_dialogs()) {
    std::set<int> seen;
    for (const auto& c : d->controls) {
      // Controls without an identifier of their own share kNoId, so they would count as repeats.
      if (c.id == resources::kNoId) continue;
      // insert reports false when the identifier was seen before in this dialog.
      EXPECT_TRUE(seen.insert(c.id).second) << d->caption << " repeats " << c.id;
    }
    // Compares addresses from a newly built list, which works as long as a lookup gives the same
    // template object every time.
    if (d == all_dialogs()[0]) main_ids = seen;
    if (d == all_dialogs()[1]) tools_ids = seen;
  }
  std::vector<int> shared;
  // set_intersection needs sorted input, which std::set provides, and its result is sorted too.
  // The expected list must be written in ascending order.
  std::set_intersection(main_ids.begin(), main_ids.end(), tools_ids.begin(), tools_ids.end(),
                        std::back_inserter(shared));
  // "CANCEL" 2 is in both on purpose: Escape reaches it in either dialog.
  EXPECT_EQ(shared, (std::vector<int>{2, 1057, 1060, 1061, 1071, 1087, 1109}));
}

TEST(DialogTemplates, HiddenAndDisabledControlsOfTheViewer) {
  struct Case {
    int dialog, id;
    unsigned flags;
  };
  // The complete list of viewer controls that start hidden or disabled. The loop further down
  // fails for any control that has one of these flags and is missing here.
  const Case cases[] = {
      {101, 30002, resources::kHidden | resources::kDisabled},
      {101, 2, resources::kHidden},
      {101, 1108, resources::kHidden},
      {101, 1109, resources::kHidden},
      {101, 1071, resources::kDisabled},
      {101, 1073, resources::kDisabled},
      {105, 1095, resources::kHidden | resources::kDisabled},
      {105, 2, resources::kHidden},
  };
  // Keyed by dialog and identifier together, because 2 occurs in both dialogs and an entry for one
  // must not excuse the other.
  std::set<std::pair<int, int>> flagged;
  for (const auto& c : cases) {
    const auto* d = find_dialog_template(Program::viewer, c.dialog);
    const auto* t = resources::find_control_template(*d, c.id);
    ASSERT_NE(t, nullptr) << c.id;
    // The mask leaves other flag bits out of the comparison, but both of these must match exactly:
    // a control listed as hidden must not be disabled as well.
    EXPECT_EQ(t->flags & (resources::kHidden | resources::kDisabled), c.flags) << c.id;
    flagged.insert({c.dialog, c.id});
  }
  for (int id : {101, 105}) {
    for (const auto& c : find_dialog_template(Program::viewer, id)->controls) {
      if (flagged.count({id, c.id})) continue;
      EXPECT_EQ(c.flags & (resources::kHidden | resources::kDisabled), 0u) << id << "/" << c.id;
    }
  }
}

TEST(DialogTemplates, ListItemsOfTheViewer) {
  struct Case {
    int dialog, id;
    std::vector<std::string> items;
  };
  // Order counts as well as wording, since the vectors are compared item by item. Lists 1033 and
  // 1087 begin with the same six entries, but only 1033 goes on with "Bloch Transform" and
  // "structure".
  const Case cases[] = {
      {101, 1032, {"E", "H", "S"}},
      {101, 1033, {"x", "y", "z", "r", "theta", "norm", "Bloch Transform", "structure"}},
      {101, 1034, {"real", "imag", "abs", "phase", "log(abs)"}},
      {105,
       1054,
       {"selected part text xyz (*.txt)", "Selected Complex Field text xyz (*.txt)",
        "selected part text matrix (*.txt)", "Selected Complex Field text matrix (*.txt)",
        "x,y coor matrix (*.txt)", "as seen Windows Bitmap(*.bmp)"}},
      {105, 1074, {"E_z", "H_z"}},
      {105, 1086, {"E", "H", "S"}},
      {105, 1087, {"x", "y", "z", "r", "theta", "norm"}},
      {105, 1099, {"E_z", "H_z"}},
  };
  for (const auto& c : cases) {
    const auto* t =
        resources::find_control_template(*find_dialog_template(Program::viewer, c.dialog), c.id);
    ASSERT_NE(t, nullptr) << c.id;
    EXPECT_EQ(t->kind, ControlKind::drop_down_list) << c.id;
    EXPECT_EQ(t->items, c.items) << c.id;
  }
}

TEST(DialogTemplates, EachDialogHasAHiddenCancelAndADefaultButton) {
  for (const DialogTemplate* d : all_dialogs()) {
    // The kind must be a plain push button, so the cancel button can't also serve as the default
    // button that the last check looks for.
    const auto* cancel = resources::find_control_template(*d, 2);
    ASSERT_NE(cancel, nullptr) << d->caption;
    EXPECT_EQ(cancel->kind, ControlKind::push_button);
    EXPECT_NE(cancel->flags & resources::kHidden, 0u);
    EXPECT_TRUE(std::any_of(d->controls.begin(), d->controls.end(), [](const auto& c) {
      return c.kind == ControlKind::default_push_button;
    })) << d->caption;
  }
}

}  // namespace
