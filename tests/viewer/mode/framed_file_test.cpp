/*
 * Checks the reader of length-framed binary records, on prepared files and on bytes in memory, and
 * the little-endian decoding of its data. Each read_record call consumes one logical record: split
 * pieces are joined, bytes not asked for are skipped, and a shortfall throws a textio::Failure
 * with name, file and channel. A helper turns that failure into its name so that the cases fit in
 * a table.
 */
#include "viewer/mode/framed_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "textio/records.h"

namespace viewer {
namespace {

const std::string kData = std::string(LUMORRA_TEST_DATA) + "/viewer_mode/";

std::string failure_of(const std::string& file, std::size_t size) {
  FramedReader r = FramedReader::open_file(kData + file, textio::kChannelCoefficients);
  std::string out(size, '\0');
  try {
    r.read_record(out.data(), size);
  } catch (const textio::Failure& f) {
    EXPECT_EQ(f.channel(), textio::kChannelCoefficients);
    EXPECT_EQ(f.file(), kData + file);
    return f.name();
  }
  return "no failure";
}

TEST(FramedFile, SplitRecordReadsAsOneAndTheNextStartsAfterIt) {
  FramedReader r = FramedReader::open_file(kData + "split_record.bin", 19);
  unsigned char b[8];
  r.read_record(b, 8);
  EXPECT_EQ(le_int32(b), 7);
  EXPECT_EQ(le_int32(b + 4), 9);
  r.read_record(b, 4);
  EXPECT_EQ(le_int32(b), 42);
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(FramedFile, ShorterStatementTakesLeadingBytesAndSkipsTheRest) {
  FramedReader r = FramedReader::open_file(kData + "split_record.bin", 19);
  unsigned char b[4];
  // Only 7 is taken from the first record; its second value, 9, is passed over, so the next call
  // yields 42.
  r.read_record(b, 4);
  EXPECT_EQ(le_int32(b), 7);
  r.read_record(b, 4);
  EXPECT_EQ(le_int32(b), 42);
}

TEST(FramedFile, FailuresAreNamed) {
  struct Case {
    const char* file;
    std::size_t size;
    std::string_view failure;
  };
  // The empty file fails even for a request of 0 bytes, because a record needs its frame whatever
  // its length.
  const Case cases[] = {
      {"short_record.bin", 4, textio::kTooMuchData},
      {"truncated_frame.bin", 4, textio::kEndOfFile},
      {"most_negative_length.bin", 4, textio::kEndOfFile},
      {"empty.bin", 0, textio::kEndOfFile},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_of(c.file, c.size), c.failure) << c.file;
}

TEST(FramedFile, MissingFileIsNotFound) {
  try {
    FramedReader::open_file(kData + "no_such_file.fbb", 19);
    FAIL();
  } catch (const textio::Failure& f) {
    EXPECT_EQ(f.name(), textio::kFileNotFound);
  }
}

TEST(FramedFile, MemoryAndFileReadAlike) {
  // The frame is the length 4, the value 0x2a = 42 and the length 4 again. The explicit 12 is
  // needed because the text contains zero bytes and would otherwise end at the first.
  const std::string bytes("\x04\x00\x00\x00\x2a\x00\x00\x00\x04\x00\x00\x00", 12);
  FramedReader r = FramedReader::from_memory(bytes, "memory", 19);
  unsigned char b[4];
  r.read_record(b, 4);
  EXPECT_EQ(le_int32(b), 42);
  EXPECT_THROW(r.read_record(b, 4), textio::Failure);
}

TEST(FramedFile, LittleEndianValues) {
  const unsigned char minus_two[4] = {0xfe, 0xff, 0xff, 0xff};
  EXPECT_EQ(le_int32(minus_two), -2);
  // The top bytes 0x3ff8 give the exponent 0x3ff, a factor of 1, and the leading fraction bit,
  // 0.5, so 1.5.
  const unsigned char one_and_half[8] = {0, 0, 0, 0, 0, 0, 0xf8, 0x3f};
  EXPECT_EQ(le_double(one_and_half), 1.5);
}

}  // namespace
}  // namespace viewer
