/*
 * Pins list output to the character: column widths, blanks, digits and exponent letters. list_text
 * turns a list of values into one string, while write_list sends a list as one record to a
 * RecordSink, either a file or a memory text of fixed length.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scratch_path.h"
#include "textio/free_form.h"

namespace textio {
namespace {

// Fifteen significant digits are kept; the scientific form adds a zero behind them. The limits of
// the plain form differ: 0.09999999999999999 stays scientific although it rounds to 0.1, while
// 999999999999999.5 turns scientific because it rounds up to 10^15.
TEST(ListWriting, GeneralRuleForDoubles) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "  0.000000000000000E+000"},
      {1.0, "   1.00000000000000     "},
      {123.0, "   123.000000000000     "},
      {-0.5, " -0.500000000000000     "},
      {1.0e-20, "  1.000000000000000E-020"},
      {0.1, "  0.100000000000000     "},
      {0.09999999999999999, "  1.000000000000000E-001"},
      {1.2345678901234567e-5, "  1.234567890123460E-005"},
      {-1.0e300, " -1.000000000000000E+300"},
      {999999999999999.0, "   999999999999999.     "},
      // Rounds to 15 digits to 10^15: the scientific form.
      {999999999999999.5, "  1.000000000000000E+015"},
      {1e15, "  1.000000000000000E+015"},
      {0.9999999999999999, "   1.00000000000000     "},
      {2.0 / 3.0, "  0.666666666666667     "},
  };
  for (const Case& c : cases) EXPECT_EQ(list_text({c.value}), c.text) << c.value;
}

// Singles keep seven digits, so 12345678 shows as 1.234568 and a zero, with two exponent digits
// instead of three.
TEST(ListWriting, GeneralRuleForSingleReals) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "  0.0000000E+00"},     {1.0f, "   1.000000    "}, {-0.25f, " -0.2500000    "},
      {1.0e-20f, "  1.0000000E-20"}, {0.1f, "  0.1000000    "}, {12345678.0f, "  1.2345680E+07"},
      {-6.1f, "  -6.100000    "},
  };
  for (const Case& c : cases) EXPECT_EQ(list_text({c.value}), c.text) << c.value;
}

TEST(ListWriting, IntegersAndTexts) {
  EXPECT_EQ(list_text({-5}), "          -5");
  EXPECT_EQ(list_text({std::string_view("Dispersion")}), " Dispersion");
  // A text after a number gets a blank, texts in a row are joined.
  EXPECT_EQ(list_text({3, std::string_view("ab"), std::string_view("cd"), 1.0f}),
            "           3 abcd   1.000000    ");
}

TEST(ListWriting, FileRecordEndsWithCarriageReturnLineFeed) {
  const ScratchFile file("list_record.txt");
  const std::string& path = file.path;
  RecordSink sink = RecordSink::create_file(path, kChannelExport);
  write_list(sink, {1, 2});
  write_list(sink, {std::string_view("x")});
  sink.close();
  // Read back after the close, and in binary mode so that no translation hides the carriage
  // return.
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str(), "           1           2\r\n x\r\n");
}

TEST(ListWriting, InMemoryTextIsBlankFilledToItsLength) {
  RecordSink sink = RecordSink::to_memory(20);
  write_list(sink, {1.5f});
  EXPECT_EQ(sink.text(), "   1.500000         ");
  write_list(sink, {std::string_view("ab")});  // a new statement starts afresh
  EXPECT_EQ(sink.text(), " ab                 ");
  // An integer takes 12 columns. In a text of 5 it is left out whole, not cut.
  RecordSink narrow = RecordSink::to_memory(5);
  write_list(narrow, {7});
  EXPECT_EQ(narrow.text(), "     ");
}

}  // namespace
}  // namespace textio
