// Bitmap and icon resources as pixel data, usable without any window toolkit.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace resources {

// Rows from the top, each pixel 0x00RRGGBB, or 0xAARRGGBB (not premultiplied) when
// has_alpha.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool has_alpha = false;
};

// 111: the small 11 x 11 picture of the main dialog; 112: the 200 x 200 picture the
// Map window shows before a file is loaded. nullptr for any other id.
const Bitmap* find_bitmap(int resource_id);

// "LUMORRA": the programs' 32 x 32 icon. nullptr for any other name.
const Bitmap* find_icon(std::string_view name);

// The desktop's sizes of the icon, in pixels a side.
inline constexpr int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};

// The icon's fibre drawn at size x size pixels for the desktop, transparent outside
// the fibre and partly so along its edge.
Bitmap desktop_icon(int size);

}  // namespace resources
