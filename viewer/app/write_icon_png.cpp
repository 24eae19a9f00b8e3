// Writes the program's icon resource as a PNG file (argument 1), for the desktop entry.
#include <cstdio>

#include "platform/qt/bitmap_image.h"
#include "resources/bitmaps.h"

int main(int argc, char** argv) {
  const resources::Bitmap* icon = resources::find_icon("LUMORRA");
  if (argc < 2 || icon == nullptr) return 1;
  if (!platform::qt::bitmap_image(*icon).save(argv[1], "PNG")) {
    std::fprintf(stderr, "write_icon_png: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
