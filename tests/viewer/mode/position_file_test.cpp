/*
 * Reads small position files from the test data folder and compares the parsed structure with
 * exact expected values. The cases cover a file without cylinders, cladding radii set from the
 * cylinders' reach, records cut short by a slash, and files that cannot be read through, whose
 * failure must carry its name, channel and path. The tests share only the folder prefix, so they
 * can run in any order.
 */
#include "viewer/mode/position_file.h"

#include <gtest/gtest.h>

#include "platform/memory_dialog_layer.h"
#include "textio/records.h"

namespace viewer {
namespace {

const std::string kData = std::string(LUMORRA_TEST_DATA) + "/viewer_mode/";

TEST(PositionFile, ZeroCylindersReadsNoCylinderLines) {
  const PositionFileData d = read_position_file(kData + "zero_cylinders.txt");
  EXPECT_EQ(d.symmetry_order, 6);
  EXPECT_EQ(d.list.count, 0);
  EXPECT_TRUE(d.list.items.empty());
  EXPECT_EQ(d.order, 5);
  EXPECT_EQ(d.gorder, 7);
  EXPECT_EQ(d.matrix_index, Complex(1.45, 0));
  EXPECT_EQ(d.jacket_index, Complex(1.0, 0));
  EXPECT_EQ(d.cladding.inner_radius, 10.0);
  EXPECT_EQ(d.cladding.outer_radius, 12.5);
  EXPECT_EQ(d.cladding.cladding_index, Complex(1.44, 0.001));
}

TEST(PositionFile, EqualMediaMoveTheCladdingBeyondTheCylinders) {
  struct Case {
    const char* file;
    double inner, outer;
  };
  const Case cases[] = {
      {"equal_media_radius_zero.txt", 6.0, 6.1},  // rho 5 + radius 1 reaches furthest
      {"equal_media_radius_ten.txt", 10.0, 15.0},
  };
  for (const Case& c : cases) {
    const PositionFileData d = read_position_file(kData + c.file);
    EXPECT_EQ(d.cladding.inner_radius, c.inner) << c.file;
    EXPECT_EQ(d.cladding.outer_radius, c.outer) << c.file;
  }
}

TEST(PositionFile, SlashKeepsThePreviousLinesValues) {
  const PositionFileData d = read_position_file(kData + "slash_ends_cylinder_line.txt");
  // An assertion rather than an expectation: items 0 and 2 are indexed below, which needs all
  // three records.
  ASSERT_EQ(d.list.items.size(), 3u);
  const Cylinder& first = d.list.items[0];
  EXPECT_EQ(first.radius, 0.25);
  EXPECT_EQ(first.index, Complex(1.0, 0.0));
  // The first line has no line before it to inherit from, so a field it leaves out is expected as
  // 0.
  EXPECT_EQ(first.code, 0);  // not the default record's 8
  EXPECT_EQ(first.flag, 0);
  const Cylinder& third = d.list.items[2];
  EXPECT_EQ(third.rho, 2.5);
  EXPECT_EQ(third.phi, 0.1);
  EXPECT_EQ(third.radius, 0.4);
  EXPECT_EQ(third.index, Complex(1.2, 0.3));
  EXPECT_EQ(third.code, 3);
  EXPECT_EQ(third.flag, 2);
  for (const Cylinder& c : d.list.items) {
    EXPECT_EQ(c.colour, 0u);
    EXPECT_EQ(c.reserved, 0);
  }
}

TEST(PositionFile, ShortAndMalformedFilesFailOnChannelTen) {
  struct Case {
    const char* file;
    std::string_view failure;
  };
  const Case cases[] = {
      {"count_beyond_file.txt", textio::kEndOfFile},
      {"huge_count.txt", textio::kEndOfFile},
      {"malformed_cladding_index.txt", textio::kInputConversion},
      {"no_such_position_file.txt", textio::kFileNotFound},
  };
  // Only textio::Failure is caught, so an allocation error raised by the huge count would escape
  // and fail the test.
  for (const Case& c : cases) {
    try {
      read_position_file(kData + c.file);
      // ADD_FAILURE does not return, so the remaining files are still tried.
      ADD_FAILURE() << c.file;
    } catch (const textio::Failure& e) {
      EXPECT_EQ(e.name(), c.failure) << c.file;
      EXPECT_EQ(e.channel(), textio::kChannelStructure);
      EXPECT_EQ(e.file(), kData + c.file);
    }
  }
}

}  // namespace
}  // namespace viewer
