/*
 * Checks the text that the export functions write, character by character. The fixture builds a 5
 * x 5 grid with known values and region codes in a temporary folder; each test picks a layout and
 * a selection, writes, then reads the file back as raw bytes split into records. Selection changes
 * such as masks have to be made before the write. Problems with a file surface as an exception,
 * not as a return value.
 */
#include "viewer/field_exports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "textio/records.h"
#include "zero_grids.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF as written; text mode would turn it into LF on Windows. A file that
// cannot be opened reads as an empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Returns the records without their CR LF. A last piece without one is reported and dropped, and
// the break keeps the loop from running on with an npos position. Empty text gives no records.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every record ends with CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class FieldExports : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps the tests of this fixture out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("lumorra_exports_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    const int n = 5;
    // Sizes and clears the grids, so it has to come before the loops that fill single entries.
    zero_grids(grids_, n);
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        // x component real only; the region code is the cladding on the outer ring.
        grids_.e_grid.at(i, j, 1) = {double(10 * i + j), 0.0};
        grids_.e_grid.at(i, j, 3) = {0.0, 0.0};
        const bool ring = i == 1 || j == 1 || i == n || j == n;
        // Code 2 marks the outer ring and 3 the nine inner points, so the cladding mask has
        // something to hide and something to keep.
        grids_.e_grid.at(i, j, 8) = {ring ? 2.0 : 3.0, 0.0};
      }
    }
    sel_.field = 1;
    sel_.component = 1;
    sel_.part = 1;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  FieldGridSet grids_;
  // Five points give a step of 0.5 in x and 1 in y, so the two coordinates of a point are easy to
  // tell apart.
  ViewBox box_{-1.0f, 1.0f, -2.0f, 2.0f};
  ExportSelection sel_;
};

TEST_F(FieldExports, PartMatrixHasNLinesOfNFieldsOf17Characters) {
  const std::string name = (dir_ / "part.txt").string();
  write_field_export(kExportPartMatrix, name, grids_, box_, sel_);
  const auto lines = lines_of(slurp(name));
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& l : lines) EXPECT_EQ(l.size(), 5u * 17u) << l;
  // Rows are x, columns are y.
  EXPECT_EQ(lines[0].substr(0, 17), "   0.11000000E+02");
  // The second field starts at character 17. The mantissa is written below 1, so 22 appears as
  // 0.22E+02.
  EXPECT_EQ(lines[1].substr(17, 17), "   0.22000000E+02");
}

TEST_F(FieldExports, MasksZeroThePartButNotTheComplexLayouts) {
  // The mask acts on a displayed part: the ring point below becomes 0 there but keeps its 11 in
  // the complex layout.
  sel_.no_cladding = true;
  const std::string part = (dir_ / "p.txt").string();
  const std::string complex = (dir_ / "c.txt").string();
  write_field_export(kExportPartXyz, part, grids_, box_, sel_);
  write_field_export(kExportComplexXyz, complex, grids_, box_, sel_);
  const auto p = lines_of(slurp(part));
  const auto c = lines_of(slurp(complex));
  ASSERT_EQ(p.size(), 25u);
  ASSERT_EQ(c.size(), 25u);
  // Point (1, 1) lies on the cladding ring: x = -1, y = -2.
  EXPECT_EQ(p[0], "  -1.00000000000000       -2.00000000000000       0.000000000000000E+000");
  EXPECT_EQ(c[0], "-1.00000000000E+00 -2.00000000000E+00  1.10000000000E+01  0.00000000000E+00 ");
  // Point (2, 2) is inside: x = -0.5, y = -1, v = 22; x varies slowest.
  EXPECT_EQ(p[6], " -0.500000000000000       -1.00000000000000        22.0000000000000     ");
}

TEST_F(FieldExports, ComplexMatrixAndCoordinateMatricesAppendTheirSuffixes) {
  const std::string name = (dir_ / "m.txt").string();
  write_field_export(kExportComplexMatrix, name, grids_, box_, sel_);
  // The suffix goes after the whole name, extension included: "m.txt_i". The field is real, so
  // this file holds nothing but zeros.
  const auto im = lines_of(slurp(name + "_i"));
  ASSERT_EQ(im.size(), 5u);
  for (const auto& l : im) {
    for (int f = 0; f < 5; ++f) EXPECT_EQ(l.substr(f * 17, 17), "   0.00000000E+00");
  }
  EXPECT_TRUE(fs::exists(name + "_r"));
  // A layout that writes two files leaves the plain name unused.
  EXPECT_FALSE(fs::exists(name));

  write_field_export(kExportCoordinateMatrix, name, grids_, box_, sel_);
  const auto x = lines_of(slurp(name + "_x"));
  const auto y = lines_of(slurp(name + "_y"));
  ASSERT_EQ(x.size(), 5u);
  EXPECT_EQ(x[0].substr(0, 17), "  -0.10000000E+01");
  // Character 68 is 4 x 17, the start of the fifth and last field. It still shows -1, so x is
  // constant along a line.
  EXPECT_EQ(x[0].substr(68, 17), "  -0.10000000E+01");  // x_i in every field of line i
  EXPECT_EQ(y[3].substr(68, 17), "   0.20000000E+01");  // y_j in field j of every line
}

TEST_F(FieldExports, LogOfAnExactZeroIsMinusSixty) {
  // The fixture sets this component to exactly zero, whose logarithm is not finite. The export
  // writes -60 for it, unlike the display value, which gives -10 for a zero sample.
  sel_.component = 3;
  sel_.part = 5;
  const std::string name = (dir_ / "log.txt").string();
  write_field_export(kExportPartMatrix, name, grids_, box_, sel_);
  EXPECT_EQ(lines_of(slurp(name))[2].substr(0, 17), "  -0.60000000E+02");
}

TEST_F(FieldExports, PositionListLinesAndCircles) {
  FibreStructure s;
  s.matrix_index = {2.1, 0.0};
  s.jacket_index = {1.0, 0.0};
  // The matrix equals the cladding, so the inner radius 10 gives no line. The jacket differs, so
  // the outer radius 12.5 does: two cylinders and one circle make three lines.
  s.cladding.cladding_index = {2.1, 0.0};  // only the jacket differs
  s.cladding.inner_radius = 10.0;
  s.cladding.outer_radius = 12.5;
  s.cylinders.group_count = 2;
  s.cylinders.member_extent = 1;
  s.cylinders.cells = {{1.5, 0.5, 0.25, {-1.0, -1.0}, 3, 1, kColourPlain, 0},
                       {0.0, 0.0, 1.0, {2.25, 1e-3}, 0, 0, kColourPlain, 0}};
  const std::string name = (dir_ / "pos.txt").string();
  write_position_list(name, s);
  const auto lines = lines_of(slurp(name));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 89u);
  EXPECT_EQ(
      lines[0],
      " 0.15000000E+01   0.50000000E+00   0.25000000E+00  (-0.10000000E+01,-0.10000000E+01) -1 "
      "0");
  EXPECT_EQ(lines[2], " 0.00000000E+00   0.00000000E+00   0.12500000E+02");

  // Equal media: no circle line; no structure at all: an empty file.
  FibreStructure none;
  // Written under the same name as before, so the empty text also shows that the three earlier
  // lines were replaced, not kept.
  write_position_list(name, none);
  EXPECT_EQ(slurp(name), "");
}

TEST_F(FieldExports, AFileThatCannotBeWrittenIsAFailureNotACrash) {
  const std::string name = (dir_ / "no_such_folder" / "x.txt").string();
  // The failure has to reach the caller as this type; the dialog test for a missing folder shows
  // the same case ending in a message box.
  EXPECT_THROW(write_field_export(kExportPartXyz, name, grids_, box_, sel_), textio::Failure);
}

}  // namespace
}  // namespace viewer
