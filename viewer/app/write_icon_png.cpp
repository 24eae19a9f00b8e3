// Writes the program's icon for the desktop in every size, as
// <folder>/<n>x<n>/apps/lumorra.png under the folder given as argument 1 (a hicolor
// theme folder).
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/qt/bitmap_image.h"
#include "resources/bitmaps.h"

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  for (const int size : resources::kDesktopIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string file = (folder / "lumorra.png").string();
    if (!platform::qt::bitmap_image(resources::desktop_icon(size)).save(file.c_str(), "PNG")) {
      std::fprintf(stderr, "write_icon_png: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
