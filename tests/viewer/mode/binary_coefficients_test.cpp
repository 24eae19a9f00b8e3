/*
 * Reads small binary coefficient files from the test data and checks what lands in the mode, or
 * which failure is raised. A read goes through one open file in a fixed order: the header fills
 * the mode and its cylinder list, the cylinder table is then built by hand from that list, and the
 * coefficient arrays are read last. The tests compare stored values, differently framed records
 * and malformed files.
 */
#include "viewer/mode/binary_coefficients.h"

#include <gtest/gtest.h>

#include <string>

#include "textio/records.h"

namespace viewer {
namespace {

const std::string kBinary = std::string(LUMORRA_TEST_DATA) + "/viewer_mode/binary/";

// The fixtures hold one cylinder of code -1: a table of one member per group.
void table_without_expansion(LoadedMode& m) {
  // Runs after the header, which fills the list, and before the arrays, whose a1 size follows the
  // cylinder count.
  CylinderTable& t = m.structure.cylinders;
  t.cells = m.input_list.items;
  t.group_count = std::int32_t(t.cells.size());
  t.member_extent = 1;
  t.expanded = false;
  t.members_by_code[0] = 1;
}

struct Read {
  LoadedMode m;
  BinaryHeader header;
};

// Lets textio::Failure through, so a test that expects a good file fails on a bad one.
Read read_binary(const std::string& file) {
  Read r;
  FramedReader f = FramedReader::open_file(kBinary + file, textio::kChannelCoefficients);
  r.header = read_binary_header(f, r.m);
  table_without_expansion(r.m);
  read_binary_coefficients(f, r.m, 1);
  return r;
}

// The failure may come from the header or from the arrays; both must report the same channel.
std::string failure_of(const std::string& file) {
  try {
    read_binary(file);
  } catch (const textio::Failure& f) {
    EXPECT_EQ(f.channel(), textio::kChannelCoefficients);
    return f.name();
  }
  return "no failure";
}

TEST(BinaryCoefficients, HeaderFillsTheRecordsAsStored) {
  const Read r = read_binary("plain.fbb");
  EXPECT_EQ(r.header.operation_kind, 1);
  EXPECT_EQ(std::string(textio::trim_right(r.header.position_file_name)), "pos.txt");
  EXPECT_EQ(r.m.mode.mode_class, 1);
  EXPECT_EQ(r.m.mode.n_eff, Complex(1.444, 1e-8));
  EXPECT_EQ(r.m.mode.wavelength, 1.55);
  EXPECT_EQ(r.m.structure.cladding.outer_radius, 3.0);
  EXPECT_EQ(r.m.structure.cladding.inner_radius, 2.0);
  EXPECT_EQ(r.m.structure.order, 1);
  EXPECT_EQ(r.m.structure.gorder, 1);
  ASSERT_EQ(r.m.input_list.count, 1);
  const Cylinder& c = r.m.input_list.items[0];
  EXPECT_EQ(c.rho, 0.5);
  EXPECT_EQ(c.phi, 0.25);
  EXPECT_EQ(c.radius, 0.125);
  EXPECT_EQ(c.index, Complex(2.25, 0.0));
  EXPECT_EQ(c.code, -1);
  EXPECT_EQ(c.colour, 0x123456u);
}

TEST(BinaryCoefficients, ArraysInFileOrder) {
  const Read r = read_binary("plain.fbb");
  const ExpansionCoefficients& c = r.m.coefficients;
  // One cylinder of order 1 has 4 * 1 + 2 = 6 terms, and at() counts group, member and term from
  // 1.
  ASSERT_EQ(c.a1.size(), 6u);
  for (int t = 1; t <= 6; ++t) {
    EXPECT_EQ(c.at(c.a1, 1, 1, t), Complex(t, 0));
    EXPECT_EQ(c.at(c.a2, 1, 1, t), Complex(-t, 0));
  }
  ASSERT_EQ(c.o5.size(), 6u);
  EXPECT_EQ(c.o1[0], Complex(1, 1));
  EXPECT_EQ(c.o5[5], Complex(5, 6));
  ASSERT_EQ(c.o6.size(), 6u);
  for (const Complex& v : c.o6) EXPECT_EQ(v, Complex(0, 0));
}

TEST(BinaryCoefficients, SplitRecordReadsLikeAWholeOne) {
  EXPECT_EQ(read_binary("split_a1_record.fbb").m.coefficients.a1,
            read_binary("plain.fbb").m.coefficients.a1);
}

TEST(BinaryCoefficients, LongKindRecordGivesItsFirstWord) {
  EXPECT_EQ(read_binary("kind_record_of_8_bytes.fbb").header.operation_kind, 3);
}

TEST(BinaryCoefficients, NoCylinders) {
  const Read r = read_binary("zero_cylinders.fbb");
  EXPECT_EQ(r.m.input_list.count, 0);
  EXPECT_TRUE(r.m.input_list.items.empty());
  EXPECT_TRUE(r.m.coefficients.a1.empty());
  // The centre arrays depend on gorder, not on the cylinders, so they keep their six terms.
  EXPECT_EQ(r.m.coefficients.o1.size(), 6u);
}

TEST(BinaryCoefficients, MalformedFilesFailWithTheirName) {
  struct Case {
    const char* file;
    std::string_view failure;
  };
  // Absurd or negative sizes must end in a named failure too.
  const Case cases[] = {
      {"truncated_a1_record.fbb", textio::kTooMuchData},
      {"ends_before_o5.fbb", textio::kEndOfFile},
      {"absurd_cylinder_count.fbb", textio::kTooMuchData},
      {"absurd_order.fbb", textio::kTooMuchData},
      {"negative_order.fbb", textio::kTooMuchData},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_of(c.file), c.failure) << c.file;
}

}  // namespace
}  // namespace viewer
