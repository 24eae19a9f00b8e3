// A viewer with both dialogs shown in memory, scripted message boxes and save
// dialogs, the Map window in memory and a temporary folder, for the tools' handlers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/memory_dialog_layer.h"
#include "platform/memory_map_window.h"
#include "platform/scripted_file_dialogs.h"
#include "platform/scripted_message_boxes.h"
#include "tests/support/example_mode.h"
#include "viewer/map_render.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/lattice_geometry.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/open_mode.h"
#include "viewer/tool_callbacks.h"
#include "viewer/tool_support.h"
#include "zero_grids.h"

namespace viewer::testing {

class ToolsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    s_.dialogs = &dialogs_;
    s_.message_boxes = &boxes_;
    s_.file_dialogs = &files_;
    s_.map_window = &window_;
    s_.dlg_main = dialogs_.init_dialog(101);
    s_.dlg_tools = dialogs_.init_dialog(105);
    dialogs_.show_modeless(*s_.dlg_main);
    dialogs_.show_modeless(*s_.dlg_tools, platform::kShowNormal, s_.dlg_main);
    window_.init_position(600, 200, 200, 200);
    window_.init_window("Map");
    map_reshape_callback(s_, 200, 200);
    folder_ =
        std::filesystem::path(::testing::TempDir()) /
        ("tools_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Loads an example mode ("step_index" or "hexagonal") with its lattice.
  void load(const std::string& name) {
    ASSERT_TRUE(load_example(s_, example_path(name + "/" + name + ".fbb")));
    compute_lattice_geometry(s_.loaded.structure.cylinders, s_.loaded.lattice);
    s_.files.current_file_path = name + ".fbb";
    dialogs_.type_text(101, main_ids::kFileName, s_.files.current_file_path);
  }

  // The field grids of the square box [-half, half]^2 at resolution n.
  void compute_grid(int n, float half) {
    s_.settings.view_box = {-half, half, -half, half};
    s_.run.computation_busy = true;
    field_grid_thread(s_, n, s_.settings.view_box, 4);
  }

  // A small synthetic grid over [-1, 1]^2: E_x = 10 i + j, matrix inside, cladding on
  // the outer ring.
  void make_grid(int n) {
    s_.settings.view_box = {-1.0f, 1.0f, -1.0f, 1.0f};
    FieldGridSet& g = s_.grids;
    zero_grids(g, n);
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        g.e_grid.at(i, j, 1) = {double(10 * i + j), 0.0};
        const bool ring = i == 1 || j == 1 || i == n || j == n;
        g.e_grid.at(i, j, 8) = {ring ? 2.0 : 3.0, 0.0};
      }
    }
    s_.settings.field_sel = 1;
    s_.settings.component_sel = 1;
    s_.settings.part_sel = 1;
  }

  std::string text(int dialog, int id) {
    const auto c = dialogs_.control(dialog, id);
    return c ? c->text : std::string("<no control>");
  }
  void type(int id, const std::string& value) { ASSERT_TRUE(dialogs_.type_text(105, id, value)); }
  void set_text(int id, const std::string& value) { dialogs_.set_text(*s_.dlg_tools, id, value); }
  void select(int id, int item) { dialogs_.set_integer(*s_.dlg_tools, id, item); }
  void tick(int id, bool on) { dialogs_.set_logical(*s_.dlg_tools, id, on); }

  // The filter list of a file dialog as "name|patterns" entries.
  static std::vector<std::string> filters_of(const platform::FileDialogRequest& r) {
    std::vector<std::string> out;
    for (const platform::FileFilter& f : r.filters) out.push_back(f.name + "|" + f.patterns);
    return out;
  }

  // The main dialog's progress bar ("index:value") and status texts, in the order set.
  std::vector<std::string> progress_and_status() {
    std::vector<std::string> seen;
    for (const platform::DialogCall& c : dialogs_.calls()) {
      if (c.dialog != 101) continue;
      if (c.operation == "set_integer" && c.control == 1038)
        seen.push_back(std::to_string(c.index) + ":" + c.value);
      if (c.operation == "set_text" && c.control == 1039) seen.push_back(c.value);
    }
    return seen;
  }

  // What a main-thread tool with n steps shows: range, "Computing...", every step, the
  // end, 0 and "Done".
  static std::vector<std::string> steps_then_done(int n) {
    std::vector<std::string> expected = {"-16:1", "-8:" + std::to_string(n), "Computing..."};
    for (int k = 1; k <= n; ++k) expected.push_back("-9:" + std::to_string(k));
    for (const std::string& tail :
         {"-9:" + std::to_string(n), std::string("-9:0"), std::string("Done")})
      expected.push_back(tail);
    return expected;
  }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  platform::MemoryDialogLayer dialogs_;
  platform::ScriptedMessageBoxes boxes_;
  platform::ScriptedFileDialogs files_;
  platform::MemoryMapWindow window_;
  std::filesystem::path folder_;
  ViewerState s_;
};

}  // namespace viewer::testing
