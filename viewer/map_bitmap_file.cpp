/*
 * Builds a bitmap file in memory and completes the file name chosen for it. map_bitmap_bytes fills
 * a zeroed buffer at fixed header offsets through put16 and put32, then appends the pixels in
 * reversed row order.
 */
#include "viewer/map_bitmap_file.h"

namespace viewer {
namespace {

// Stores the low byte first whatever the byte order of the machine: 0x1234 becomes 34 12.
void put16(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<unsigned char>(v & 0xFF);
  out[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void put32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
  put16(out, at, v & 0xFFFF);
  put16(out, at + 2, v >> 16);
}

}  // namespace

std::vector<unsigned char> map_bitmap_bytes(const std::uint32_t* pixels, int width, int height) {
  const std::size_t w = width > 0 ? std::size_t(width) : 0;
  const std::size_t h = height > 0 ? std::size_t(height) : 0;
  // A size of 0 or less yields the 58 header bytes alone; a 2 x 1 image takes 66.
  std::vector<unsigned char> out(58 + 4 * w * h, 0);
  out[0] = 'B';
  out[1] = 'M';
  put32(out, 2, std::uint32_t(out.size()));
  put32(out, 10, 58);
  put32(out, 14, 40);
  put32(out, 18, std::uint32_t(w));
  put32(out, 22, std::uint32_t(h));  // positive: rows run from the bottom up
  put16(out, 26, 1);
  put16(out, 28, 32);
  // Compression, image size, resolutions, colour counts and the one colour-table
  // entry stay 0.
  std::size_t at = 58;
  // The test comes before the decrement, so the unsigned counter visits 2, 1, 0 for h = 3 and does
  // not wrap for h = 0. Four-byte pixels need no padding at the row ends.
  for (std::size_t row = h; row-- > 0;) {
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint32_t p = pixels[row * w + x];
      out[at++] = static_cast<unsigned char>(p & 0xFF);
      out[at++] = static_cast<unsigned char>((p >> 8) & 0xFF);
      out[at++] = static_cast<unsigned char>((p >> 16) & 0xFF);
      out[at++] = 0;
    }
  }
  return out;
}

std::string bitmap_file_name(const std::string& chosen) {
  // For a name of blanks only, npos + 1 wraps to 0 and the result is empty before the extension is
  // added.
  std::string name = chosen.substr(0, chosen.find_last_not_of(' ') + 1);
  if (name.find('.') == std::string::npos) name += ".bmp";
  return name;
}

}  // namespace viewer
