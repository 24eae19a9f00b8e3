// Records of a file read a piece at a time: the same records as the whole file gives,
// wherever the pieces end, and a memory that does not grow with the file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "scratch_path.h"
#include "tests/peak_rss.h"
#include "textio/free_form.h"

namespace textio {
namespace {

using lumorra_test::kFewMiB;
constexpr std::uint64_t kBigFile = std::uint64_t(256) << 20;

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> all_records(RecordSource& src) {
  std::vector<std::string> out;
  std::string r;
  while (src.next_record(r)) out.push_back(r);
  return out;
}

// Records as their lengths and first bytes, short enough for a failure message.
std::string outline(const std::vector<std::string>& records) {
  std::string out;
  for (const std::string& r : records)
    out += std::to_string(r.size()) + (r.empty() ? "" : ":" + r.substr(0, 1)) + " ";
  return out;
}

TEST(RecordSource, RecordsAreTheSameWhereverTheFileIsCut) {
  // The file is read in pieces of 64 KiB: the CR of a's CR LF is the last byte of
  // the first piece, b runs over two piece ends, and the CR LF of the empty record
  // after c is split over the fourth and fifth pieces.
  const std::string a(65535, 'a');
  const std::string b(140000, 'b');
  const std::string c(56602, 'c');
  const std::string bytes =
      a + "\r\n" + "\n" + b + "\n" + c + "\r\n" + "\r\n" + "x\r\n" + "\x1a\r\n" + "after the end\n";
  ASSERT_EQ(bytes.find("\r\nx"), std::size_t(4 * 65536 - 1));
  const std::vector<std::string> expected = {a, "", b, c, "", "x"};
  ScratchFile file("pieces.txt");
  write_file(file.path, bytes);
  RecordSource src = RecordSource::open_file(file.path, kChannelStructure);
  std::vector<std::string> records = all_records(src);
  EXPECT_TRUE(records == expected) << outline(records);
  std::string r;
  EXPECT_FALSE(src.next_record(r));  // byte 26 ended the file for good
  src.rewind();
  records = all_records(src);
  EXPECT_TRUE(records == expected) << outline(records);

  // Only one CR before the line end is dropped; a last record needs no line end.
  write_file(file.path, "one\r\r\ntwo\r");
  src = RecordSource::open_file(file.path, kChannelStructure);
  EXPECT_EQ(all_records(src), (std::vector<std::string>{"one\r", "two"}));
}

TEST(RecordSource, FolderIsNoReadableFile) {
  try {
    RecordSource::open_file(testing::TempDir(), kChannelStructure);
    FAIL();
  } catch (const Failure& f) {
    EXPECT_EQ(f.name(), kFileNotFound);
  }
}

TEST(RecordSource, OverlongRecordIsMalformed) {
  // A value after blanks: the record is well formed but for its length.
  ScratchFile file("overlong.txt");
  for (const std::size_t length : {kMaxRecordLength, kMaxRecordLength + 1}) {
    const std::string bytes = std::string(length - 1, ' ') + "5\n2\n";
    write_file(file.path, bytes);
    RecordSource from_file = RecordSource::open_file(file.path, kChannelParameters);
    RecordSource from_data = RecordSource::from_file_data(bytes, kChannelParameters, "p.txt");
    for (RecordSource* src : {&from_file, &from_data}) {
      int a = 0, b = 0;
      if (length == kMaxRecordLength) {
        read_list(*src, {&a});
        read_list(*src, {&b});
        EXPECT_EQ(a * 10 + b, 52);
        continue;
      }
      try {
        read_list(*src, {&a});
        ADD_FAILURE();
      } catch (const Failure& f) {
        EXPECT_EQ(f.name(), kInputConversion);
        EXPECT_EQ(f.channel(), kChannelParameters);
        EXPECT_EQ(f.file(), src == &from_file ? file.path : "p.txt");
      }
    }
  }
}

TEST(RecordSource, TextAndPairOverManyRecords) {
  // Runs of blanks and record ends inside a pair count as one blank, so a pair whose
  // parts fill two whole records still reads; a text keeps its characters across
  // record ends.
  const std::string blanks(kMaxRecordLength - 1, ' ');
  const std::string one = "1." + std::string(kMaxRecordLength - 3, '0');
  const std::string two = "2." + std::string(kMaxRecordLength - 3, '0');
  const std::string bytes = "'ab\ncd'\n(\n" + blanks + "\n" + blanks + "\n1.5\n" + blanks +
                            ",\n\n-2\n)\n(\n" + one + "\n,\n" + two + "\n)\n";
  RecordSource src = RecordSource::from_file_data(bytes, kChannelStructure, "p.txt");
  std::string text;
  std::complex<double> z;
  read_list(src, {TextTarget{&text, 4}, &z});
  EXPECT_EQ(text, "abcd");
  EXPECT_EQ(z, std::complex<double>(1.5, -2));
  read_list(src, {&z});
  EXPECT_EQ(z, std::complex<double>(1, 2));
}

// Each case is a file of a few statements followed by far more bytes than any
// statement reads: a hole of NUL bytes, or many records inside an open quote.
TEST(RecordSource, MemoryDoesNotGrowWithTheFile) {
  ScratchFile file("big.txt");
  struct Case {
    const char* what;
    std::string head;
    bool lines;  // the rest is real records rather than a hole
  };
  const Case cases[] = {
      {"one huge record", "", false},
      {"statements before a hole", "1 2\n(3,4)\n", false},
      {"a quote left open", "1 2\n(3,4)\n'", true},
      {"a pair left open", "1 2\n(3,4)\n(", true},
  };
  for (const Case& c : cases) {
    if (c.lines) {
      std::string text = c.head;
      const std::string line = std::string(99, '5') + "\n";
      while (text.size() < (std::size_t(64) << 20)) text += line;
      write_file(file.path, text);
    } else {
      ASSERT_TRUE(lumorra_test::write_with_sparse_tail(file.path, c.head, kBigFile));
    }
    int a = 0, b = 0;
    std::complex<double> z;
    std::string s;
    const std::int64_t added = lumorra_test::added_peak_bytes([&] {
      RecordSource src = RecordSource::open_file(file.path, kChannelStructure);
      read_list(src, {&a, &b});
      read_list(src, {&z});
      read_list(src, {TextTarget{&s, 256}, &z});
    });
    EXPECT_GE(added, 0) << c.what;
    EXPECT_LT(added, kFewMiB) << c.what << ": " << added << " bytes";
  }
}

}  // namespace
}  // namespace textio
