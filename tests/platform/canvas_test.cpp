/*
 * Draws on small in-memory canvases and compares the resulting pixels with hand-written pictures,
 * exact pixel lists or geometric rules. Each case sizes a canvas, which starts black, sets pen and
 * brush on it where the drawing call uses them, draws, and reads the buffer back. Rectangles
 * include their left and top edges and exclude right and bottom, and drawing beyond the buffer is
 * clipped. Colours are given to the canvas as ColorRef but stored as Pixel with red and blue
 * exchanged, so comparisons convert first.
 */
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

// ColorRef keeps red in its low byte, whereas a Pixel keeps blue there. The number of kRed is thus
// the pixel value of blue, and a forgotten conversion turns red into blue; white and black cannot
// reveal it.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;
constexpr ColorRef kWhite = 0xFFFFFF;

Canvas make_canvas(int width, int height) {
  Canvas canvas;
  resize_canvas(canvas, width, height);
  return canvas;
}

// One character per pixel: '.' black, '#' white, 'r' red, 'b' blue, '?' anything else.
std::vector<std::string> picture_of(const Canvas& canvas) {
  // Rows run from top to bottom, so a printed mismatch looks like the canvas itself.
  std::vector<std::string> rows;
  for (int y = 0; y < canvas.height; ++y) {
    std::string row;
    for (int x = 0; x < canvas.width; ++x) {
      const Pixel p = pixel_at(canvas, x, y);
      row += p == 0                           ? '.'
             : p == colorref_to_pixel(kWhite) ? '#'
             : p == colorref_to_pixel(kRed)   ? 'r'
             : p == colorref_to_pixel(kBlue)  ? 'b'
                                              : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ColourPacking, GdiColourBecomesBufferPixelWithBytesBGR0) {
  EXPECT_EQ(colorref_to_pixel(kRed), 0xFF0000u);
  EXPECT_EQ(colorref_to_pixel(0x00123456), 0x00563412u);
  EXPECT_EQ(pixel_to_colorref(0x00563412), 0x00123456u);

  Canvas canvas = make_canvas(1, 1);
  fill_rect(canvas, {0, 0, 1, 1}, 0x00332211);  // R 0x11, G 0x22, B 0x33
  unsigned char bytes[4];
  std::memcpy(bytes, canvas.pixels.data(), 4);
  // The stored pixel is 0x00112233, so memory holds 33 22 11 00 on a little-endian host and 00 11
  // 22 33 on a big-endian one. Blue is at one end in both, which tells the orders apart.
  if (bytes[0] == 0x33 || bytes[3] == 0x33) {  // either byte order of the host
    const bool little = bytes[0] == 0x33;
    EXPECT_EQ(bytes[little ? 1 : 2], 0x22);
    EXPECT_EQ(bytes[little ? 2 : 1], 0x11);
    EXPECT_EQ(bytes[little ? 3 : 0], 0x00);
  } else {
    ADD_FAILURE() << "blue is not in an end byte";
  }
}

struct FillCase {
  const char* name;
  Rect rect;
  std::vector<std::string> expected;
};

// A rectangle's width is right minus left, so {5, 3, 6, 4} is one pixel. Clipping cuts the
// rectangle without moving it: {-2, -5, 2, 1} keeps only columns 0 and 1 of row 0. Empty and
// reversed rectangles draw nothing, as the edges are not swapped.
TEST(FillRect, CoversLeftToRightMinusOneAndTopToBottomMinusOneClipped) {
  const std::vector<FillCase> cases = {
      {"inside", {1, 1, 4, 3}, {"......", ".###..", ".###..", "......"}},
      {"one pixel", {5, 3, 6, 4}, {"......", "......", "......", ".....#"}},
      {"clipped on all sides", {-3, -2, 9, 9}, {"######", "######", "######", "######"}},
      {"clipped left and top", {-2, -5, 2, 1}, {"##....", "......", "......", "......"}},
      {"empty width", {3, 0, 3, 4}, {"......", "......", "......", "......"}},
      {"reversed", {4, 3, 1, 1}, {"......", "......", "......", "......"}},
      {"entirely outside", {6, 0, 9, 4}, {"......", "......", "......", "......"}},
  };
  for (const auto& c : cases) {
    // A new canvas for each case keeps pixels of an earlier fill from hiding a missing one.
    Canvas canvas = make_canvas(6, 4);
    fill_rect(canvas, c.rect, kWhite);
    EXPECT_EQ(picture_of(canvas), c.expected) << c.name;
  }
}

TEST(ResizeCanvas, KeepsTheOverlapAndBlackensTheRest) {
  Canvas canvas = make_canvas(3, 2);
  fill_rect(canvas, {0, 0, 3, 2}, kWhite);
  // A wider canvas changes where each row starts in the buffer, so the old rows must be moved and
  // not just extended; otherwise the white pixels would slide into the wrong columns.
  resize_canvas(canvas, 4, 3);
  EXPECT_EQ(picture_of(canvas), (std::vector<std::string>{"###.", "###.", "...."}));
  resize_canvas(canvas, 2, 1);
  EXPECT_EQ(picture_of(canvas), (std::vector<std::string>{"##"}));
}

// The box {1, 1, 6, 6} covers pixels 1 to 5, and the outline touches all four of its sides. The
// true in the brush makes it hollow, so only the pen draws.
TEST(Ellipse, SmallCircleOutlineMatchesGdiShape) {
  Canvas canvas = make_canvas(7, 7);
  canvas.pen = {kWhite, 1};
  canvas.brush = {0, true};
  draw_ellipse(canvas, {1, 1, 6, 6});
  EXPECT_EQ(picture_of(canvas), (std::vector<std::string>{
                                    ".......",
                                    "..###..",
                                    ".#...#.",
                                    ".#...#.",
                                    ".#...#.",
                                    "..###..",
                                    ".......",
                                }));
}

// Boxes of odd and even sizes, circles and flat or tall ellipses.
const std::vector<Rect> kBoxes = {
    {2, 2, 7, 7},    {2, 2, 8, 8},   {3, 5, 40, 12}, {10, 1, 14, 38}, {2, 30, 43, 32},
    {20, 2, 21, 43}, {1, 1, 41, 41}, {5, 6, 6, 7},   {5, 5, 7, 6},
};

TEST(Ellipse, OutlineIsSymmetricStaysInItsBoxAndTouchesEveryEdge) {
  for (const Rect& box : kBoxes) {
    Canvas canvas = make_canvas(45, 45);
    canvas.pen = {kWhite, 1};
    canvas.brush = {0, true};
    draw_ellipse(canvas, box);
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < canvas.height; ++y) {
      for (int x = 0; x < canvas.width; ++x) {
        const bool lit = pixel_at(canvas, x, y) != 0;
        // Mirrors a pixel within the box, whose last column is right - 1. For columns 2 to 6 the
        // partner of 2 is 2 + 7 - 1 - 2 = 6; with an even width the axis falls between two pixels.
        const int mx = box.left + box.right - 1 - x, my = box.top + box.bottom - 1 - y;
        // The partner of a pixel outside the box can lie off the canvas: for a box from 1 to 41, x
        // = 44 maps to -3, which must not be read.
        if (mx >= 0 && mx < canvas.width) {
          EXPECT_EQ(lit, pixel_at(canvas, mx, y) != 0) << "mirror x at " << x << "," << y;
        }
        if (my >= 0 && my < canvas.height) {
          EXPECT_EQ(lit, pixel_at(canvas, x, my) != 0) << "mirror y at " << x << "," << y;
        }
        // Comes after the mirror checks so that unlit pixels are compared as well; the tests below
        // concern lit ones only.
        if (!lit) continue;
        EXPECT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom)
            << "outside the box at " << x << "," << y;
        left |= x == box.left;
        right |= x == box.right - 1;
        top |= y == box.top;
        bottom |= y == box.bottom - 1;
      }
    }
    EXPECT_TRUE(left && right && top && bottom)
        << "box " << box.left << "," << box.top << "," << box.right << "," << box.bottom;
  }
}

TEST(Ellipse, OutlineIsClosedAlongEveryRowAndColumnItCrosses) {
  // Each row of the box meets the outline on both sides, and so does each column.
  Canvas canvas = make_canvas(45, 45);
  canvas.pen = {kWhite, 1};
  canvas.brush = {0, true};
  const Rect box{3, 5, 40, 30};
  draw_ellipse(canvas, box);
  for (int y = box.top; y < box.bottom; ++y) {
    // Counts lit pixels across the whole canvas row. A break in the curve that skipped a row or
    // column of the box would leave a count of zero.
    int count = 0;
    for (int x = 0; x < canvas.width; ++x) count += pixel_at(canvas, x, y) != 0;
    EXPECT_GE(count, 1) << "row " << y;
  }
  for (int x = box.left; x < box.right; ++x) {
    int count = 0;
    for (int y = 0; y < canvas.height; ++y) count += pixel_at(canvas, x, y) != 0;
    EXPECT_GE(count, 1) << "column " << x;
  }
}

TEST(Ellipse, HollowBrushKeepsTheInsideAndSolidBrushFillsIt) {
  const Rect box{4, 4, 30, 20};
  Canvas hollow = make_canvas(34, 24);
  // A blue background tells an untouched interior from one painted black, which a fresh canvas
  // could not do.
  fill_rect(hollow, {0, 0, 34, 24}, kBlue);
  hollow.pen = {kWhite, 1};
  hollow.brush = {kRed, true};
  draw_ellipse(hollow, box);

  Canvas filled = make_canvas(34, 24);
  fill_rect(filled, {0, 0, 34, 24}, kBlue);
  filled.pen = {kWhite, 1};
  filled.brush = {kRed, false};
  draw_ellipse(filled, box);

  // The outlines are the same; inside it the hollow one keeps the blue background and
  // the filled one is red; outside both keep the background.
  int inside = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 34; ++x) {
      const Pixel h = pixel_at(hollow, x, y), f = pixel_at(filled, x, y);
      // The hollow canvas decides what is outline, since only the pen has drawn there. The
      // remaining pixels are then split by whether the filled canvas shows the brush colour.
      if (h == colorref_to_pixel(kWhite)) {
        EXPECT_EQ(f, h) << x << "," << y;
      } else if (f == colorref_to_pixel(kRed)) {
        EXPECT_EQ(h, colorref_to_pixel(kBlue)) << x << "," << y;
        ++inside;
      } else {
        EXPECT_EQ(f, colorref_to_pixel(kBlue)) << x << "," << y;
        EXPECT_EQ(h, f) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(pixel_at(filled, 17, 12), colorref_to_pixel(kRed));
  EXPECT_EQ(pixel_at(hollow, 17, 12), colorref_to_pixel(kBlue));
  // Stops the loop from passing when nothing was filled. The 26 x 16 box holds an ellipse of about
  // 327 pixels, so 200 leaves ample room for the outline.
  EXPECT_GT(inside, 200);
}

TEST(Ellipse, WidePenIsCentredOnTheOutline) {
  // Circle in 10..50 (centre 30.5): the lit columns of the middle row for each width.
  struct Case {
    int width;
    // First and last lit column of the left and right stroke, both inclusive.
    int left_first, left_last, right_first, right_last;
  };
  // Width 0 draws like width 1. Width 3 adds one pixel on each side of the outline, while the
  // extra pixel of width 2 goes outward, to 9 on the left and 51 on the right.
  const std::vector<Case> cases = {
      {0, 10, 10, 50, 50}, {1, 10, 10, 50, 50}, {2, 9, 10, 50, 51}, {3, 9, 11, 49, 51}};
  for (const auto& c : cases) {
    Canvas canvas = make_canvas(61, 61);
    canvas.pen = {kWhite, c.width};
    canvas.brush = {0, true};
    draw_ellipse(canvas, {10, 10, 51, 51});
    std::string expected(61, '.');
    for (int x = c.left_first; x <= c.left_last; ++x) expected[x] = '#';
    for (int x = c.right_first; x <= c.right_last; ++x) expected[x] = '#';
    EXPECT_EQ(picture_of(canvas)[30], expected) << "width " << c.width;
    // The circle is symmetric, so the outermost lit column number is also the topmost lit row at
    // the middle column; this checks the stroke vertically too.
    EXPECT_EQ(picture_of(canvas)[c.left_first][30], '#') << "width " << c.width;
  }
}

TEST(Ellipse, ClipsAtTheBufferEdges) {
  Canvas canvas = make_canvas(10, 10);
  canvas.pen = {kWhite, 3};
  canvas.brush = {kRed, false};
  // The centre is near (-5, -5) with a radius of about 15. Pixel (0, 0) is about 8 away and gets
  // the brush, while (9, 9) is about 20 away and stays black, though it lies inside the box.
  draw_ellipse(canvas, {-20, -20, 10, 10});
  EXPECT_EQ(pixel_at(canvas, 0, 0), colorref_to_pixel(kRed));
  EXPECT_EQ(pixel_at(canvas, 9, 9), 0u);
}

TEST(Polyline, ClosedOutlineDrawsEveryCorner) {
  Canvas canvas = make_canvas(7, 6);
  canvas.pen = {kWhite, 1};
  // The first point is repeated to close the shape. Each segment leaves out its end point, but the
  // next one starts there, and the last ends on the corner drawn first, so no corner is missing.
  const std::vector<Point> square = {{1, 1}, {5, 1}, {5, 4}, {1, 4}, {1, 1}};
  draw_polyline(canvas, square);
  EXPECT_EQ(picture_of(canvas), (std::vector<std::string>{
                                    ".......",
                                    ".#####.",
                                    ".#...#.",
                                    ".#...#.",
                                    ".#####.",
                                    ".......",
                                }));
}

// The segment from (0, 0) to (3, 3) lights three pixels and not (3, 3). A caller who wants that
// end drawn has to extend the line or close the shape.
TEST(Polyline, OpenLineLeavesOutItsLastPoint) {
  Canvas canvas = make_canvas(5, 5);
  canvas.pen = {kWhite, 1};
  const std::vector<Point> diagonal = {{0, 0}, {3, 3}};
  draw_polyline(canvas, diagonal);
  EXPECT_EQ(picture_of(canvas),
            (std::vector<std::string>{"#....", ".#...", "..#..", ".....", "....."}));
}

TEST(Polyline, PenWidthsOneToThree) {
  struct Case {
    int width;
    std::vector<std::string> expected;
  };
  // The six points in columns 2 to 7 are each widened to a square, the end point at 8 still being
  // left out. Width 2 grows right and down, reaching column 8 and row 4; width 3 grows one pixel
  // every way, to columns 1 to 8 and rows 2 to 4.
  const std::vector<Case> cases = {
      {1, {"..........", "..........", "..........", "..######..", "..........", ".........."}},
      {2, {"..........", "..........", "..........", "..#######.", "..#######.", ".........."}},
      {3, {"..........", "..........", ".########.", ".########.", ".########.", ".........."}},
  };
  for (const auto& c : cases) {
    Canvas canvas = make_canvas(10, 6);
    canvas.pen = {kWhite, c.width};
    const std::vector<Point> line = {{2, 3}, {8, 3}};
    draw_polyline(canvas, line);
    EXPECT_EQ(picture_of(canvas), c.expected) << "width " << c.width;
  }
}

Picture picture(int width, int height, std::vector<Pixel> pixels) {
  return {width, height, std::move(pixels)};
}

// Each target pixel takes the source pixel under its centre. Enlarging 2 to 4, column 1 maps to
// 1.5·2/4 = 0.75 and so to source column 0. Reducing 4 to 2, pixel (0, 0) maps to (1, 1), which is
// source index 5.
TEST(StretchPicture, NearestPixelUpAndDown) {
  const Pixel a = 0x010101, b = 0x020202, c = 0x030303, d = 0x040404;
  Canvas up = make_canvas(4, 4);
  stretch_picture(up, {0, 0, 4, 4}, picture(2, 2, {a, b, c, d}));
  EXPECT_EQ(up.pixels, (std::vector<Pixel>{a, a, b, b, a, a, b, b, c, c, d, d, c, c, d, d}));

  std::vector<Pixel> source(16);
  for (int i = 0; i < 16; ++i) source[i] = static_cast<Pixel>(i);
  Canvas down = make_canvas(2, 2);
  stretch_picture(down, {0, 0, 2, 2}, picture(4, 4, source));
  EXPECT_EQ(down.pixels, (std::vector<Pixel>{5, 7, 13, 15}));  // centres of each 2x2 block
}

TEST(StretchPicture, ClippedDestinationKeepsTheMappingOfTheWholeRectangle) {
  Canvas canvas = make_canvas(3, 1);
  // The left half of the destination lies off the buffer: its right half shows the
  // picture's right half.
  stretch_picture(canvas, {-2, 0, 2, 1}, picture(2, 1, {7, 9}));
  // The target is 4 wide and starts at -2, so canvas columns 0 and 1 are its third and fourth
  // columns and both show 9. Column 2 is the excluded right edge and stays black.
  EXPECT_EQ(canvas.pixels, (std::vector<Pixel>{9, 9, 0}));
}

TEST(Bitmap, TransferAndReadBack) {
  Canvas canvas = make_canvas(5, 4);
  // Top-down 3 x 2 bitmap, pixels as the bytes B, G, R, 0 give them.
  const std::vector<Pixel> bitmap = {1, 2, 3, 4, 5, 6};
  // On a canvas 5 wide, position (1, 1) is index 6, so the two bitmap rows land at 6 to 8 and 11
  // to 13.
  draw_bitmap(canvas, 1, 1, 3, 2, bitmap);
  EXPECT_EQ(canvas.pixels,
            (std::vector<Pixel>{0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0, 4, 5, 6, 0, 0, 0, 0, 0, 0}));

  EXPECT_EQ(read_pixels(canvas, 1, 1, 3, 2), bitmap);
  // With the last argument true the bottom row comes first, while the pixels within a row keep
  // their order.
  EXPECT_EQ(read_pixels(canvas, 1, 1, 3, 2, true), (std::vector<Pixel>{4, 5, 6, 1, 2, 3}));
  // Outside the buffer reads black.
  EXPECT_EQ(read_pixels(canvas, 3, 2, 3, 3), (std::vector<Pixel>{6, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Bitmap, ClippedTransferAndShortBufferIsIgnored) {
  Canvas canvas = make_canvas(2, 2);
  // Only the bitmap's last pixel reaches the canvas: moved by (-1, -1), the value 4 at column 1,
  // row 1 lands on (0, 0).
  draw_bitmap(canvas, -1, -1, 2, 2, std::vector<Pixel>{1, 2, 3, 4});
  EXPECT_EQ(canvas.pixels, (std::vector<Pixel>{4, 0, 0, 0}));
  // Three values cannot fill 2 x 2 pixels, and the call draws none of them rather than the part it
  // has.
  draw_bitmap(canvas, 0, 0, 2, 2, std::vector<Pixel>{9, 9, 9});
  EXPECT_EQ(canvas.pixels, (std::vector<Pixel>{4, 0, 0, 0}));
}

}  // namespace
}  // namespace platform
