// The map bitmap file: a 32-bit bottom-up device-independent bitmap of what the Map
// window shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace viewer {

// The file's bytes for a W x H image given top row first, pixels 0x00RRGGBB (bytes
// B, G, R, 0): the 14-byte file header, the 40-byte information header, one zero
// colour-table entry, then the rows bottom-up. 58 + 4 W H bytes.
std::vector<unsigned char> map_bitmap_bytes(const std::uint32_t* pixels, int width, int height);

// A chosen name without any dot gets ".bmp" (trailing blanks dropped first).
std::string bitmap_file_name(const std::string& chosen);

}  // namespace viewer
