// The outer radius is the half-width of the view box a load sets: one that gives no
// finite, non-empty box in single precision refuses its file, position or binary,
// with a message that names the value, and the load shows nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "quiet_load.h"
#include "scratch_folder.h"
#include "textio/records.h"
#include "viewer/mode/binary_coefficients.h"
#include "viewer/mode/position_file.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(LUMORRA_TEST_DATA) / "viewer_mode";
constexpr double kInf = std::numeric_limits<double>::infinity();

using testing::file_bytes;
using testing::write_bytes;

// The position file of plain.dat with line 7 carrying the outer radius as written.
std::string position_file(const std::string& outer) {
  return "0\n1\n3\n5\n(2.0,0.0)\n(2.0,0.0)\n2.0 " + outer +
         " (2.0,0.0)\n0.5 0.25 0.125 (2.25,0.0) -1 0\n";
}

// plain.fbb with the outer radius (the first double of record 7) replaced.
std::string binary_file(double outer) {
  std::string bytes = file_bytes(kData / "binary" / "plain.fbb");
  std::size_t at = 0;
  for (int record = 1; record < 7; ++record) {
    std::int32_t length = 0;
    std::memcpy(&length, bytes.data() + at, 4);
    at += 8 + std::size_t(length);
  }
  std::memcpy(bytes.data() + at + 4, &outer, 8);
  return bytes;
}

class BoxRadius : public ::testing::Test {
 protected:
  void SetUp() override { setenv("BRELM_REGISTRY_FILE", "/nonexistent/registry", 1); }
  void TearDown() override { unsetenv("BRELM_REGISTRY_FILE"); }
  // The failure name of reading each kind of file, or "" when it reads.
  std::string position_refusal(const std::string& outer) {
    write_bytes(dir / "pos.txt", position_file(outer));
    try {
      read_position_file((dir / "pos.txt").string());
    } catch (const textio::Failure& f) {
      EXPECT_EQ(f.channel(), textio::kChannelStructure);
      EXPECT_EQ(f.file(), (dir / "pos.txt").string());
      return f.name();
    }
    return "";
  }
  std::string binary_refusal(double outer) {
    const std::string bytes = binary_file(outer);
    FramedReader file = FramedReader::from_memory(bytes, "plain.fbb", textio::kChannelCoefficients);
    LoadedMode m;
    try {
      read_binary_header(file, m);
    } catch (const textio::Failure& f) {
      EXPECT_EQ(f.channel(), textio::kChannelCoefficients);
      return f.name();
    }
    return "";
  }
  testing::ScratchFolder scratch{"box_radius"};
  const fs::path& dir = scratch.path;
};

TEST_F(BoxRadius, RadiusWithoutABoxIsRefusedByName) {
  struct Case {
    const char* written;
    double value;
    const char* named;  // "" when the radius gives a box
  };
  const Case cases[] = {
      {"NaN", std::nan(""), "NaN"},
      {"Inf", kInf, "Infinity"},
      {"-Infinity", -kInf, "-Infinity"},
      {"1e300", 1e300, "1.000000000000000E+300"},
      {"2e38", 2e38, "2.000000000000000E+038"},  // a float, but the box is twice as wide
      {"0", 0.0, "0.000000000000000E+000"},
      {"1e-50", 1e-50, "1.000000000000000E-050"},  // zero as a float
      {"-2.5", -2.5, "-2.50000000000000"},
      {"1e38", 1e38, ""},
      {"1e-40", 1e-40, ""},
      {"12.5", 12.5, ""},
  };
  for (const Case& c : cases) {
    const std::string expected =
        *c.named ? "outer radius " + std::string(c.named) + " out of range" : "";
    EXPECT_EQ(position_refusal(c.written), expected) << c.written;
    EXPECT_EQ(binary_refusal(c.value), expected) << c.written;
  }
}

TEST_F(BoxRadius, RadiusMovedByTheEqualMediaRuleIsCheckedToo) {
  // One medium everywhere: the cladding moves beyond the cylinder at rho 1e300.
  write_bytes(dir / "pos.txt", "0\n1\n3\n5\n(1,0)\n(1,0)\n0 5 (1,0)\n1e300 0 1 (1,0) -1 0\n");
  try {
    read_position_file((dir / "pos.txt").string());
    ADD_FAILURE();
  } catch (const textio::Failure& f) {
    EXPECT_EQ(f.name(), "outer radius 1.000000000000000E+300 out of range");
  }
}

TEST_F(BoxRadius, LoadShowsOnlyTheRefusal) {
  const std::string folder = dir.string() + "/";
  for (const char* name : {"plain.dat", "nosym.txt"})
    fs::copy_file(kData / "text" / name, dir / name);
  write_bytes(dir / "pos.txt", position_file("3.0"));
  EXPECT_TRUE(testing::quiet_load(folder, folder + "plain.dat").empty());
  write_bytes(dir / "pos.txt", position_file("NaN"));
  EXPECT_EQ(testing::quiet_load(folder, folder + "plain.dat"),
            std::vector<std::string>{"Error reading " + folder +
                                     "pos.txt (channel 10): outer radius NaN out of range."});
  write_bytes(dir / "plain.fbb", binary_file(1e300));
  EXPECT_EQ(testing::quiet_load(folder, folder + "plain.fbb"),
            std::vector<std::string>{"Error reading " + folder +
                                     "plain.fbb (channel 19): outer radius "
                                     "1.000000000000000E+300 out of range."});
}

}  // namespace
}  // namespace viewer
