#include "viewer/mode/text_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "textio/records.h"

namespace viewer {
namespace {

// File names are appended directly, so the trailing slash has to stay.
const std::string kText = std::string(LUMORRA_TEST_DATA) + "/viewer_mode/text/";

// One cylinder as the fixtures' position file gives it, unexpanded.
LoadedMode one_cylinder(std::int32_t order, std::int32_t gorder) {
  LoadedMode m;
  Cylinder c;
  c.rho = 0.5;
  c.phi = 0.25;
  c.radius = 0.125;
  c.code = -1;
  m.structure.cylinders.cells = {c};
  m.structure.cylinders.group_count = 1;
  m.structure.cylinders.member_extent = 1;
  m.structure.order = order;
  m.structure.gorder = gorder;
  return m;
}

struct Read {
  LoadedMode m;
  std::string position_name;
};

// The reading stages in the order of a load; M and N start from a position file that
// says 3 and 5.
Read read_text(const std::string& file) {
  // The tests expect order 1 or 7 and gorder 1 or 3, so a value left over from the position file
  // would show up as a mismatch.
  Read r{one_cylinder(3, 5), {}};
  textio::RecordSource f = textio::RecordSource::open_file(kText + file, 19);
  r.position_name = read_text_header(f, r.m.mode);
  prescan_text_order(f, r.m.structure);
  read_text_coefficients(f, r.m, 1, std::filesystem::file_size(kText + file));
  return r;
}

// A read that succeeds yields the name "no failure", which makes the caller's comparison fail
// instead of passing unnoticed. Exceptions of other types are not caught here.
textio::Failure failure_of(const std::string& file) {
  try {
    read_text(file);
  } catch (const textio::Failure& f) {
    return f;
  }
  return textio::Failure("no failure", 0, "");
}

TEST(TextCoefficients, HeaderAndBlocks) {
  const Read r = read_text("plain.dat");
  EXPECT_EQ(r.position_name, "pos.txt");
  EXPECT_EQ(r.m.mode.mode_class, 1);
  EXPECT_EQ(r.m.mode.n_eff, Complex(1.444, 1e-8));
  EXPECT_EQ(r.m.mode.wavelength, 1.55);
  const ExpansionCoefficients& c = r.m.coefficients;
  EXPECT_EQ(r.m.structure.order, 1);
  EXPECT_EQ(r.m.structure.gorder, 1);
  // A block holds 2 * (2 * order + 1) values per cylinder: order 1 gives 6, order 7 gives 30.
  ASSERT_EQ(c.a1.size(), 6u);
  for (int t = 1; t <= 6; ++t) EXPECT_EQ(c.at(c.a1, 1, 1, t), Complex(t, 0));
  for (int t = 2; t <= 6; ++t) EXPECT_EQ(c.at(c.a2, 1, 1, t), Complex(-t, 0));
  const std::vector<Complex>* blocks[] = {&c.o1, &c.o2, &c.o3, &c.o4, &c.o5};
  // The o blocks are plain vectors indexed from 0, while at() counts its terms from 1, hence t - 1
  // here.
  for (int k = 1; k <= 5; ++k) {
    ASSERT_EQ(blocks[k - 1]->size(), 6u);
    for (int t = 1; t <= 6; ++t) EXPECT_EQ((*blocks[k - 1])[t - 1], Complex(k, t));
  }
  // The sixth block is still sized from gorder, but its values stay zero.
  ASSERT_EQ(c.o6.size(), 6u);
  for (const Complex& v : c.o6) EXPECT_EQ(v, Complex(0, 0));
}

TEST(TextCoefficients, OrderComesFromLineNine) {
  const Read r = read_text("order_7_from_line_9.dat");
  EXPECT_EQ(r.m.structure.order, 7);
  EXPECT_EQ(r.m.coefficients.a1.size(), 30u);
  EXPECT_EQ(r.m.coefficients.a2.size(), 30u);
  EXPECT_EQ(r.m.coefficients.at(r.m.coefficients.a1, 1, 1, 30), Complex(30, 0));
}

TEST(TextCoefficients, FirstO1LineResetsGorder) {
  const Read r = read_text("gorder_3_from_first_o1_line.dat");
  EXPECT_EQ(r.m.structure.gorder, 3);
  const ExpansionCoefficients& c = r.m.coefficients;
  // With gorder 3 each block has 2 * (2 * 3 + 1) = 14 values, so index 13 below is the last one.
  for (const auto* o : {&c.o1, &c.o2, &c.o3, &c.o4, &c.o5, &c.o6}) EXPECT_EQ(o->size(), 14u);
  EXPECT_EQ(c.o1[13], Complex(1, 14));
  EXPECT_EQ(c.o5[13], Complex(5, 14));
}

TEST(TextCoefficients, OnlyTheExactSpellingNaNGivesZero) {
  const Read r = read_text("nan_spellings_in_a2.dat");
  const Complex v = r.m.coefficients.at(r.m.coefficients.a2, 1, 1, 1);
  EXPECT_EQ(v.real(), 0.0);
  EXPECT_TRUE(std::isnan(v.imag()));  // "nan" goes through the double conversion
}

TEST(TextCoefficients, CylinderLineRadiusRule) {
  struct Case {
    const char* file;
    double rho, radius;
  };
  // The radius decides whether the line is used: with an equal radius the cell keeps rho 0.5 even
  // if the line differs, and with another radius both rho and radius are replaced. The angle keeps
  // its 0.25 in each case.
  const Case cases[] = {
      {"plain.dat", 0.5, 0.125},
      {"radius_equal_rho_differs.dat", 0.5, 0.125},
      {"radius_differs.dat", 0.75, 0.2},
  };
  for (const Case& c : cases) {
    const Read r = read_text(c.file);
    const Cylinder& cell = r.m.structure.cylinders.cell(1, 1);
    EXPECT_EQ(cell.rho, c.rho) << c.file;
    EXPECT_EQ(cell.radius, c.radius) << c.file;
    EXPECT_EQ(cell.phi, 0.25) << c.file;
  }
}

TEST(TextCoefficients, FirstLineNames) {
  EXPECT_EQ(read_text("slash_path_in_line_1.dat").position_name, "/home/someone/fibres/pos.txt");
  EXPECT_EQ(read_text("windows_path_in_line_1.dat").position_name, "C:\\fibres\\run\\pos.txt");
}

TEST(TextCoefficients, MalformedFilesFailWithTheirName) {
  struct Case {
    const char* file;
    std::string_view failure;
  };
  const Case cases[] = {
      // The empty member line shifts every later line: the cylinder line meets "a1".
      {"blank_skipped_line.dat", textio::kInputConversion},
      {"ends_in_o3.dat", textio::kEndOfFile},
      {"letter_in_o1.dat", textio::kInputConversion},
  };
  for (const Case& c : cases) {
    const textio::Failure f = failure_of(c.file);
    EXPECT_EQ(f.name(), c.failure) << c.file;
    EXPECT_EQ(f.channel(), textio::kChannelCoefficients) << c.file;
    EXPECT_EQ(f.file(), kText + c.file);
  }
}

TEST(TextCoefficients, AbsurdOrderIsRefusedBeforeAllocation) {
  // Line 9 says |m| = 2e8: far more lines than the file holds.
  const std::string file = ::testing::TempDir() + "absurd_order.dat";
  {
    // Binary mode keeps the newlines as written, so the size passed to the reader matches these
    // bytes on every platform.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fputs("pos.txt\n1\n(1,0)\n1.55\nx\nx\nx\n0 0 1 (1,0) -1\na b -200000000 1 1\n", f);
    std::fclose(f);
  }
  Read r{one_cylinder(1, 1), {}};
  textio::RecordSource src = textio::RecordSource::open_file(file, 19);
  read_text_header(src, r.m.mode);
  prescan_text_order(src, r.m.structure);
  try {
    read_text_coefficients(src, r.m, 1, std::filesystem::file_size(file));
    FAIL();
  } catch (const textio::Failure& f) {
    EXPECT_EQ(f.name(), textio::kTooMuchData);
  }
  // Still empty, so the refusal came before a1 was resized.
  EXPECT_TRUE(r.m.coefficients.a1.empty());
}

}  // namespace
}  // namespace viewer
