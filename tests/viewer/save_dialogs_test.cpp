#include <gtest/gtest.h>

#include "tools_dialog_fixture.h"

namespace viewer {
namespace {

using SaveDialogs = testing::ToolsDialog;

// One folder for all save dialogs: the results of a session end up together.
TEST_F(SaveDialogs, EachStartsInTheFolderOfTheLastSaveOfAnyOfThem) {
  load("step_index");
  make_grid(4);
  std::filesystem::create_directories(path("a"));
  std::filesystem::create_directories(path("b"));
  const auto position_list = [&] {
    on_write_position_file(s_, *s_.dlg_tools, 1090, platform::kKindClick);
  };
  const auto write_file = [&](int layout) {
    select(1054, layout);
    on_write_field_file(s_, *s_.dlg_tools, 1055, platform::kKindClick);
  };
  const auto trace = [&] {
    s_.settings.wijngaard_region = 2;
    set_text(1056, "0");
    tick(1061, true);
    on_wijngaard_check(s_, *s_.dlg_tools, 1058, platform::kKindClick);
  };
  files_.answers = {path("a/pos.txt"), std::nullopt, path("b/map"), path("b/trace.txt"),
                    std::nullopt};
  position_list();
  write_file(1);  // cancelled: the folder stays
  write_file(6);
  trace();
  position_list();
  ASSERT_EQ(files_.requests.size(), 5u);
  const std::string expected[] = {"", path("a"), path("a"), path("b"), path("b")};
  for (std::size_t k = 0; k < 5; ++k)
    EXPECT_EQ(files_.requests[k].request.initial_folder, expected[k]) << k;
  // The position list still offers its own last name, now in the shared folder.
  EXPECT_EQ(files_.requests[4].request.initial_name, path("a/pos.txt"));
  EXPECT_TRUE(std::filesystem::exists(path("b/map.bmp")));
  EXPECT_TRUE(std::filesystem::exists(path("b/trace.txt")));
  EXPECT_TRUE(boxes_.requests.empty()) << boxes_.requests[0].text;
}

}  // namespace
}  // namespace viewer
