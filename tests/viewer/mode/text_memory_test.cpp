// Reading a text file costs a few records' memory beyond the mode it loads, however
// big the file: a sparse file (NUL bytes without a line end) of each kind is refused,
// and the example mode with such a hole after each of its text files still loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "quiet_load.h"
#include "scratch_folder.h"
#include "tests/peak_rss.h"
#include "textio/records.h"
#include "viewer/mode/position_file.h"
#include "viewer/mode/run_parameters.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

using lumorra_test::kFewMiB;
constexpr std::uint64_t kHole = std::uint64_t(256) << 20;
const fs::path kExample = fs::path(LUMORRA_SOURCE_DIR) / "examples" / "hexagonal";

using testing::file_bytes;

class TextMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    // No installation key: the symmetry file is looked up in the data folder only.
    setenv("BRELM_REGISTRY_FILE", "/nonexistent/registry", 1);
    fs::create_directories(scratch.path / "plain");
    fs::create_directories(scratch.path / "holes");
  }
  void TearDown() override { unsetenv("BRELM_REGISTRY_FILE"); }
  std::string folder(const char* name) const { return scratch.folder() + name + "/"; }
  testing::ScratchFolder scratch{"text_memory"};
};

TEST_F(TextMemory, SparseFileOfEachKindIsRefusedCheaply) {
  const std::string holes = folder("holes");
  struct Case {
    const char* file;
    std::function<void()> read;
  };
  const Case cases[] = {
      {"sparseb.dat",
       [&] {
         const auto boxes = testing::quiet_load(holes, holes + "sparseb.dat");
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_EQ(boxes[0],
                   "Error reading " + holes + "sparseb.dat (channel 19): input conversion error.");
       }},
      {"sparse_pos.txt",
       [&] {
         try {
           read_position_file(holes + "sparse_pos.txt");
           ADD_FAILURE();
         } catch (const textio::Failure& f) {
           EXPECT_EQ(f.name(), textio::kInputConversion);
           EXPECT_EQ(f.channel(), textio::kChannelStructure);
         }
       }},
      {"parametres.txt",
       [&] {
         ModeData mode;
         EXPECT_EQ(read_run_parameters(holes, mode), 1);
       }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(lumorra_test::write_with_sparse_tail(holes + c.file, "", kHole));
    c.read();
    const std::int64_t added = lumorra_test::added_peak_bytes(c.read);
    EXPECT_GE(added, 0) << c.file;
    EXPECT_LT(added, kFewMiB) << c.file << ": " << added << " bytes";
  }
}

TEST_F(TextMemory, ExampleWithHolesAfterItsTextFilesLoads) {
  for (const char* name : {"c6v.txt", "hexagonal_pos.txt", "hexagonalb.dat", "parametres.txt"}) {
    const std::string text = file_bytes(kExample / name);
    ASSERT_TRUE(lumorra_test::write_with_sparse_tail(folder("plain") + name, text, text.size()));
    ASSERT_TRUE(
        lumorra_test::write_with_sparse_tail(folder("holes") + name, text, text.size() + kHole));
  }
  auto load = [&](const char* which) {
    return [&, which] {
      EXPECT_TRUE(testing::quiet_load(folder(which), folder(which) + "hexagonalb.dat").empty());
    };
  };
  load("holes")();
  const std::int64_t plain = lumorra_test::added_peak_bytes(load("plain"));
  const std::int64_t holes = lumorra_test::added_peak_bytes(load("holes"));
  ASSERT_GE(plain, 0);
  ASSERT_GE(holes, 0);
  EXPECT_LT(holes - plain, kFewMiB) << plain << " bytes without the holes, " << holes << " with";
}

// Orders as large as the file's size lets pass, claimed on line 9 (M) and on the first
// o1 line (N), with a hole after them: nothing is taken for the orders before their
// values are read, and the hole is refused.
TEST_F(TextMemory, ClaimedOrdersCostNothingBeforeTheirValues) {
  const fs::path text = fs::path(LUMORRA_TEST_DATA) / "viewer_mode" / "text";
  const std::string holes = folder("holes");
  for (const char* name : {"pos.txt", "nosym.txt"}) fs::copy_file(text / name, holes + name);
  std::vector<std::string> lines;
  std::istringstream plain(file_bytes(text / "plain.dat"));
  for (std::string line; std::getline(plain, line);) lines.push_back(line);
  struct Case {
    std::size_t line;  // counted from 1
    const char* claim;
  };
  const Case cases[] = {
      {9, "a1 x -16777199 1.0 0.0\r"},  // a1 and a2 of 67108798 values each
      {22, "o1 z -1600000 1.0 1.0\r"},  // o1..o6 of 6400002 values each
  };
  for (const Case& c : cases) {
    std::string head;
    for (std::size_t i = 0; i + 1 < c.line; ++i) head += lines[i] + "\n";
    head += std::string(c.claim) + "\n";
    const std::string file = holes + "claimb.dat";
    ASSERT_TRUE(lumorra_test::write_with_sparse_tail(file, head, std::uint64_t(64) << 20));
    const auto read = [&] {
      const auto boxes = testing::quiet_load(holes, file);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], "Error reading " + file + " (channel 19): input conversion error.");
    };
    read();
    const std::int64_t added = lumorra_test::added_peak_bytes(read);
    EXPECT_GE(added, 0) << c.claim;
    EXPECT_LT(added, kFewMiB) << c.claim << ": " << added << " bytes";
  }
}

}  // namespace
}  // namespace viewer
