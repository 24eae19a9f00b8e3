/*
 * Drives the handlers that write the field grid and the position list to disk. A test picks a
 * layout in control 1054, queues answers for the scripted save dialog, calls the handler with a
 * control id and a notification kind, then inspects the recorded dialogs, the recorded message
 * boxes and the folder itself. Answers have to be queued before the click that consumes them.
 * Requests pile up over a test, so a count includes earlier clicks unless the list is cleared.
 */
#include <gtest/gtest.h>

#include "tools_dialog_fixture.h"

namespace viewer {
namespace {

using testing::ToolsDialog;
using FieldExportTools = ToolsDialog;

constexpr int kWriteFile = 1055;

// Counts CR LF pairs, not lines of text: "a\r\nb" gives 1, because an unterminated last line is
// left out, and a bare line feed counts for nothing.
int line_count(const std::string& text) {
  int n = 0;
  // Stepping by 2 passes the pair just found. When that pair ends the text, at + 2 equals the size
  // and find returns npos, which ends the loop.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++n;
  return n;
}

TEST_F(FieldExportTools, WithoutAGridNothingIsAskedNotEvenForTheBitmap) {
  // Layout 6 is the one EachLayoutWritesItsFiles leaves out; it has to stop at the missing grid
  // like the others.
  for (int layout : {1, 6}) {
    select(1054, layout);
    on_write_field_file(s_, *s_.dlg_tools, kWriteFile, platform::kKindClick);
  }
  EXPECT_TRUE(files_.requests.empty());
  // A missing grid is silent, whereas a missing format with a grid present raises a box.
  EXPECT_TRUE(boxes_.requests.empty());
}

TEST_F(FieldExportTools, WithoutAFormatTheClickSaysSoAndAsksNothing) {
  // The grid has to exist, or the click would end silently before the format is looked at.
  make_grid(5);
  ASSERT_EQ(dialogs_.control(105, 1054)->selection, 0);  // as the dialog starts
  on_write_field_file(s_, *s_.dlg_tools, kWriteFile, platform::kKindClick);
  EXPECT_TRUE(files_.requests.empty());
  ASSERT_EQ(boxes_.requests.size(), 1u);
  EXPECT_EQ(boxes_.requests[0].text,
            "No format is chosen: please choose one under \"Format :\" first.");
  EXPECT_EQ(boxes_.requests[0].caption, "Lumorra Error:");
  EXPECT_EQ(boxes_.requests[0].icon, platform::Icon::none);
}

TEST_F(FieldExportTools, OnlyAClickAsksForAName) {
  make_grid(5);
  select(1054, 1);
  // Grid and layout are both valid, so the notification kind alone stops the request.
  on_write_field_file(s_, *s_.dlg_tools, kWriteFile, platform::kKindSelectionChange);
  EXPECT_TRUE(files_.requests.empty());
}

TEST_F(FieldExportTools, SaveDialogHasNoFilterAndNoOverwriteQuestion) {
  make_grid(5);
  select(1054, 3);
  files_.answers.push_back(path("part.txt"));
  on_write_field_file(s_, *s_.dlg_tools, kWriteFile, platform::kKindClick);
  ASSERT_EQ(files_.requests.size(), 1u);
  const platform::FileDialogRequest& r = files_.requests[0].request;
  EXPECT_EQ(files_.requests[0].kind, platform::ScriptedFileDialogs::Kind::save);
  EXPECT_TRUE(r.filters.empty());
  // The position list differs here: its request does set prompt_overwrite.
  EXPECT_FALSE(r.prompt_overwrite);
  EXPECT_TRUE(r.no_change_dir);
  EXPECT_EQ(r.initial_name, "");
  const std::string written = contents(path("part.txt"));
  EXPECT_EQ(line_count(written), 5);
  // Five rows, each of five 17-character columns plus CR LF: 5 * (85 + 2) = 435 bytes.
  EXPECT_EQ(written.size(), 5u * (5 * 17 + 2));
}

TEST_F(FieldExportTools, EachLayoutWritesItsFiles) {
  // For the 4 x 4 grid, 16 lines mean one per grid point and 4 lines one per row. Layouts 4 and 5
  // split their output over two files, with suffixes added to the chosen name.
  struct Case {
    int layout;
    std::vector<std::string> files;
    int lines;  // per file
  } cases[] = {{1, {"f"}, 16},
               {2, {"f"}, 16},
               {3, {"f"}, 4},
               {4, {"f_r", "f_i"}, 4},
               {5, {"f_x", "f_y"}, 4}};
  make_grid(4);
  for (const Case& c : cases) {
    // Emptied for each layout, since a leftover "f" from layout 3 would make layout 4 count three
    // files instead of two.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    select(1054, c.layout);
    files_.answers.push_back(path("f"));
    on_write_field_file(s_, *s_.dlg_tools, kWriteFile, platform::kKindClick);
    int found = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder_)) {
      (void)e;
      ++found;
    }
    // Counting the entries also catches an extra file, such as a plain "f" beside "f_r" and "f_i".
    EXPECT_EQ(found, int(c.files.size())) << c.layout;
    for (const std::string& f : c.files)
      EXPECT_EQ(line_count(contents(path(f))), c.lines) << c.layout << " " << f;
  }
  EXPECT_TRUE(boxes_.requests.empty());
}

TEST_F(FieldExportTools, CancelWritesNothing) {
  make_grid(4);
  select(1054, 1);
  // An empty optional plays the user cancelling the dialog.
  files_.answers.push_back(std::nullopt);
  on_write_field_file(s_, *s_.dlg_tools, kWriteFile, platform::kKindClick);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(FieldExportTools, ANameTooLongForItsSuffixIsRefused) {
  make_grid(4);
  select(1054, 4);
  // 254 characters: the suffixed name would not fit the 256-character buffer.
  const std::string base = path("");
  // The folder counts towards the length: 254 + 2 for the suffix makes 256 and is refused, while
  // 253 + 2 makes 255 and still leaves room for a terminator. The subtraction is unsigned, so the
  // folder path must not exceed 254 characters.
  const std::string name = base + std::string(254 - base.size(), 'a');
  files_.answers.push_back(name);
  on_write_field_file(s_, *s_.dlg_tools, kWriteFile, platform::kKindClick);
  ASSERT_EQ(boxes_.requests.size(), 1u);
  EXPECT_EQ(boxes_.requests[0].text,
            "The file name is too long to take the suffix \"_r\"; nothing was written.");
  EXPECT_EQ(boxes_.requests[0].caption, "Lumorra File Error");
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
  // One character less fits.
  files_.answers.push_back(name.substr(0, name.size() - 1));
  on_write_field_file(s_, *s_.dlg_tools, kWriteFile, platform::kKindClick);
  // Still 1 because the list was not cleared: the only box is the earlier refusal.
  EXPECT_EQ(boxes_.requests.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(name.substr(0, name.size() - 1) + "_i"));
}

// Each refusal names the file and then the system's reason; all of them refuse root too.
TEST_F(FieldExportTools, AnUnwritableFileIsReportedByNameAndReason) {
  make_grid(4);
  // A directory where the file should go, and below it a plain file where a folder should be.
  // Opening fails because of what the path is, not because of permissions.
  std::filesystem::create_directories(path("taken.txt"));
  std::ofstream(path("plain")) << "x";
  struct Case {
    int layout;
    // The refused path differs from the chosen one for layout 4: the message names the suffixed
    // file that could not be opened, here "plain/f_r".
    std::string chosen, refused, reason;
  } cases[] = {
      {1, path("no_such_folder/f.txt"), path("no_such_folder/f.txt"), "No such file or directory"},
      {3, path("taken.txt"), path("taken.txt"), "Is a directory"},
      {4, path("plain/f"), path("plain/f_r"), "Not a directory"},
  };
  for (const Case& c : cases) {
    boxes_.requests.clear();
    select(1054, c.layout);
    files_.answers.push_back(c.chosen);
    on_write_field_file(s_, *s_.dlg_tools, kWriteFile, platform::kKindClick);
    ASSERT_EQ(boxes_.requests.size(), 1u) << c.chosen;
    EXPECT_EQ(boxes_.requests[0].text,
              "Could not write the file " + c.refused + " (write error). " + c.reason + ".");
    EXPECT_EQ(boxes_.requests[0].caption, "Lumorra File Error");
  }
  // The position list says the same.
  boxes_.requests.clear();
  files_.answers.push_back(path("taken.txt"));
  on_write_position_file(s_, *s_.dlg_tools, 1090, platform::kKindClick);
  ASSERT_EQ(boxes_.requests.size(), 1u);
  EXPECT_EQ(boxes_.requests[0].text,
            "Could not write the file " + path("taken.txt") + " (write error). Is a directory.");
}

TEST_F(FieldExportTools, PositionListAsksBeforeReplacingAndOffersTheLastName) {
  load("hexagonal");
  // The second click is cancelled, yet its request is still recorded, so the proposed name can be
  // checked while pos.txt keeps what the first click wrote.
  files_.answers.push_back(path("pos.txt"));
  files_.answers.push_back(std::nullopt);
  on_write_position_file(s_, *s_.dlg_tools, 1090, platform::kKindClick);
  on_write_position_file(s_, *s_.dlg_tools, 1090, platform::kKindClick);
  ASSERT_EQ(files_.requests.size(), 2u);
  EXPECT_TRUE(files_.requests[0].request.prompt_overwrite);
  EXPECT_TRUE(files_.requests[0].request.filters.empty());
  EXPECT_EQ(files_.requests[0].request.initial_name, "");
  EXPECT_EQ(files_.requests[1].request.initial_name, path("pos.txt"));
  // 36 cylinder lines of 89 characters; the three media of the example differ.
  const std::string written = contents(path("pos.txt"));
  const int cylinders = 36;
  // Each comparison adds 0 or 1: a circle is listed only where the media on its two sides differ.
  // With both differing, the file has 36 + 2 = 38 lines.
  const int circles =
      (s_.loaded.structure.cladding.cladding_index != s_.loaded.structure.matrix_index) +
      (s_.loaded.structure.cladding.cladding_index != s_.loaded.structure.jacket_index);
  EXPECT_EQ(line_count(written), cylinders + circles);
  // The first CR LF sits at offset 89, so the 89 characters exclude the line ending.
  EXPECT_EQ(written.find("\r\n"), 89u);
}

TEST_F(FieldExportTools, PositionListBeforeAnyStructureIsAnEmptyFile) {
  files_.answers.push_back(path("pos.txt"));
  on_write_position_file(s_, *s_.dlg_tools, 1090, platform::kKindClick);
  // Checked separately to tell an empty file from no file at all.
  EXPECT_TRUE(std::filesystem::exists(path("pos.txt")));
  EXPECT_EQ(contents(path("pos.txt")), "");
}

}  // namespace
}  // namespace viewer
