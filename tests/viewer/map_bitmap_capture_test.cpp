/*
 * Saves the map as a bitmap from the tools dialog and compares the written bytes with the pixels
 * the window shows. A test queues the save dialog's answer, sends the button event, then reads the
 * recorded requests, the message boxes and the folder. The field file name has to be typed first,
 * because with an empty edit the capture asks for no file.
 */
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "tools_dialog_fixture.h"

namespace viewer {
namespace {

using MapBitmapCapture = testing::ToolsDialog;

// Builds a little-endian word from its highest byte down: 3A 71 02 00 gives 0x0002713A = 160058.
// The cast to unsigned char keeps bytes of 0x80 and above from being sign-extended.
std::uint32_t word_at(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
  return v;
}

TEST_F(MapBitmapCapture, AWindowOf200By200GivesTheShownPixelsBottomUp) {
  make_grid(5);
  dialogs_.type_text(101, main_ids::kFileName, "mode.fbb");
  select(1054, 6);
  files_.answers.push_back(path("map"));
  // Through "Write file...", which hands layout 6 to the capture.
  on_write_field_file(s_, *s_.dlg_tools, 1055, platform::kKindClick);
  ASSERT_EQ(files_.requests.size(), 1u);
  const platform::FileDialogRequest& r = files_.requests[0].request;
  EXPECT_EQ(filters_of(r), (std::vector<std::string>{"Bitmap File|*.bmp", "All Files|*.*"}));
  EXPECT_EQ(r.filter_index, 1);
  EXPECT_TRUE(r.prompt_overwrite);
  EXPECT_EQ(r.initial_name, "");

  const std::string bytes = contents(path("map.bmp"));
  ASSERT_EQ(bytes.size(), 160058u);
  EXPECT_EQ(word_at(bytes, 2), 160058u);
  EXPECT_GE(window_.record().raise_count, 2);
  // The capture repainted the map: what the window shows now is what was saved.
  const platform::Canvas& shown = window_.shown();
  for (int y : {0, 100, 199}) {
    for (int x : {0, 77, 199}) {
      // Rows are stored bottom up at four bytes a pixel, so y = 199 starts at 58 and y = 0 at 58 +
      // 4 * 39800 = 159258. Pixel (199, 0) takes the last four of the 160058 bytes.
      const std::size_t at = 58 + 4 * (std::size_t(199 - y) * 200 + std::size_t(x));
      EXPECT_EQ(word_at(bytes, at), platform::pixel_at(shown, x, y)) << x << "," << y;
    }
  }
}

TEST_F(MapBitmapCapture, ADotAnywhereKeepsTheName) {
  dialogs_.type_text(101, main_ids::kFileName, "mode.fbb");
  std::filesystem::create_directories(path("d.x"));
  struct Case {
    std::string chosen, written;
  } cases[] = {{path("plain"), path("plain.bmp")},
               {path("own.png"), path("own.png")},
               {path("d.x/noext"), path("d.x/noext")}};
  // A dot in a folder name counts too, so d.x/noext gets no extension.
  for (const Case& c : cases) {
    files_.answers.push_back(c.chosen);
    write_map_bitmap(s_, *s_.dlg_tools, 1095, platform::kKindClick);
    EXPECT_TRUE(std::filesystem::exists(c.written)) << c.chosen;
  }
}

TEST_F(MapBitmapCapture, AnEmptyFileEditAsksNothing) {
  files_.answers.push_back(path("map"));
  write_map_bitmap(s_, *s_.dlg_tools, 1095, platform::kKindClick);
  EXPECT_TRUE(files_.requests.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(MapBitmapCapture, AFolderThatIsNotThereIsReported) {
  dialogs_.type_text(101, main_ids::kFileName, "mode.fbb");
  files_.answers.push_back(path("none/map.bmp"));
  write_map_bitmap(s_, *s_.dlg_tools, 1095, platform::kKindClick);
  ASSERT_EQ(boxes_.requests.size(), 1u);
  EXPECT_EQ(boxes_.requests[0].text, "Could not write the file " + path("none/map.bmp") +
                                         " (write error). No such file or directory.");
}

}  // namespace
}  // namespace viewer
