/*
 * Feeds texts and records to read_list, which fills a braced list of typed targets. The first
 * tests use literal strings and preset targets, so that a value passed over shows as an unchanged
 * target. The later ones read through a RecordSource, whose position carries over from one call to
 * the next, while the unread rest of a record does not. Errors arrive as Failure exceptions, from
 * which the tests check the name and, in places, the channel and file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "textio/free_form.h"

namespace textio {
namespace {

const std::string kData = std::string(LUMORRA_TEST_DATA) + "/textio/";

// A null value leaves its target as it was, which shows here as -1. In "2*,5" the repeat count has
// no value, so it stands for two nulls and 5 lands in the third target. A slash ends the statement
// at once, and values beyond the third are ignored.
TEST(ListReading, SeparatorsRepeatsNullsAndSlash) {
  struct Case {
    const char* text;
    int a, b, c;  // targets start at -1
  };
  const Case cases[] = {
      {"1 2 3", 1, 2, 3},  {"1\t2,3", 1, 2, 3},    {"1 , 2 ,3", 1, 2, 3},    {"1,,3", 1, -1, 3},
      {",2,3", -1, 2, 3},  {"1,2,,", 1, 2, -1},    {"3*7", 7, 7, 7},         {"2*,5", -1, -1, 5},
      {"2* 5", -1, -1, 5}, {"1 2*4", 1, 4, 4},     {"1/ 2 3", 1, -1, -1},    {"1,/", 1, -1, -1},
      {"/", -1, -1, -1},   {"1 2 3 4 5", 1, 2, 3}, {"+1 -2 0003", 1, -2, 3},
  };
  for (const Case& c : cases) {
    // The third target is called d because c is already the case.
    int a = -1, b = -1, d = -1;
    read_list(c.text, {&a, &b, &d});
    EXPECT_EQ(a, c.a) << c.text;
    EXPECT_EQ(b, c.b) << c.text;
    EXPECT_EQ(d, c.c) << c.text;
  }
}

TEST(ListReading, RealsTakeEitherExponentLetterAndRoundToNearest) {
  struct Case {
    const char* text;
    double value;
  };
  // The last text has 329 digits after the point, 327 of them zeros. Its digits alone would
  // underflow, so the exponent has to be combined with the digit count first: 15 x 10^(300 - 329)
  // = 1.5e-28.
  const Case cases[] = {
      {"1.5", 1.5},
      {"-2", -2.0},
      {"1e3", 1000.0},
      {"1.25D-2", 0.0125},
      {"1.25d+2", 125.0},
      {".5E1", 5.0},
      {"5.", 5.0},
      {"0.1", 0.1},
      // Exactly halfway between two doubles: goes to the even one.
      {"9007199254740993", 9007199254740992.0},
      {"2.2250738585072014e-308", 2.2250738585072014e-308},
      {"4.9e-324", 4.9e-324},
      {"1e-400", 0.0},
      {"-1e-99999999999", -0.0},
      {"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "15e300",
       1.5e-28},
  };
  for (const Case& c : cases) {
    // No row expects -99, so a target that was never stored cannot pass.
    double v = -99;
    read_list(c.text, {&v});
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(ListReading, NotANumberAndInfinitySpellings) {
  double a = 0, b = 0, c = 0;
  read_list("NaN -Inf infinity", {&a, &b, &c});
  // A NaN is unequal to everything, itself included, so it needs isnan.
  EXPECT_TRUE(std::isnan(a));
  EXPECT_EQ(b, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(c, std::numeric_limits<double>::infinity());
}

TEST(ListReading, ComplexLogicalAndTextValues) {
  std::complex<double> z;
  bool t = false, f = true, dotted = false;
  std::string quoted, doubled, bare;
  // Within quotes the comma, blank and slash are plain characters, and a doubled quote stands for
  // one. Outside them the comma ends name.txt, and "rest" has no target left. The logicals start
  // at the opposite of what they should become.
  read_list("( 1.5 , -2e1 ) .TRUE. fred Tx 'a b, /c' \"say \"\"hi\"\"\" name.txt, rest",
            {&z, &t, &f, &dotted, TextTarget{&quoted, 10}, TextTarget{&doubled, 8},
             TextTarget{&bare, 4}});
  EXPECT_EQ(z, std::complex<double>(1.5, -20.0));
  EXPECT_TRUE(t);
  EXPECT_FALSE(f);
  EXPECT_TRUE(dotted);
  EXPECT_EQ(quoted, "a b, /c   ");  // padded to its length
  EXPECT_EQ(doubled, "say \"hi\"");
  EXPECT_EQ(bare, "name");  // cut to its length
}

TEST(ListReading, ConversionFailures) {
  // 2147483648 is one more than a 32-bit int holds, and a repeat count of zero is refused.
  const char* bad_integers[] = {"1.5", "x", "1e3", "2147483648", "'7'", "0*3", "+"};
  for (const char* text : bad_integers) {
    int v = 0;
    EXPECT_THROW(read_list(text, {&v}), Failure) << text;
  }
  // Too large a value is an error here, whereas one too small, such as 1e-400 above, reads as
  // zero.
  const char* bad_reals[] = {"1.5x",  ".",     "1e",    "1e+", "--1",
                             "1.2.3", "1e999", "(1,2)", "E5",  "0.001e99999999999"};
  for (const char* text : bad_reals) {
    double v = 0;
    EXPECT_THROW(read_list(text, {&v}), Failure) << text;
  }
  const char* bad_pairs[] = {"1.5", "(1.5)", "(1,x)", "(1,2)x"};
  for (const char* text : bad_pairs) {
    std::complex<double> v;
    EXPECT_THROW(read_list(text, {&v}), Failure) << text;
  }
  bool b = false;
  EXPECT_THROW(read_list("yes", {&b}), Failure);
  try {
    int v = 0;
    read_list("abc", {&v});
  } catch (const Failure& e) {
    EXPECT_EQ(e.name(), kInputConversion);
    EXPECT_EQ(e.channel(), kChannelMemory);
  }
}

TEST(ListReading, InMemoryTextEndsAfterItsRecord) {
  int a = 0, b = 0;
  try {
    // The trailing blanks are no null value: b still wants one, and a text in memory has no second
    // record to go on to. The 1 is stored before the failure and stays.
    read_list("   1   ", {&a, &b});
    FAIL();
  } catch (const Failure& e) {
    EXPECT_EQ(e.name(), kEndOfFile);
  }
  EXPECT_EQ(a, 1);
}

TEST(ListReading, ValuesSpreadOverRecordsAndRestOfRecordDropped) {
  // Made from a text, then assigned a file: what is read below must come from the file.
  RecordSource src = RecordSource::from_text("unused");
  src = RecordSource::open_file(kData + "crlf_blank_records.dat", kChannelStructure);
  int a = 0, b = 0, c = 0;
  // "7 8", two blank records passed over, then "9".
  read_list(src, {&a, &b, &c});
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
  EXPECT_EQ(c, 9);
  std::complex<double> z;
  // A new statement begins on the record after the one that held the 9.
  read_list(src, {&z});
  EXPECT_EQ(z, std::complex<double>(1.5, -2));
  try {
    read_list(src, {&a});
    FAIL();
  } catch (const Failure& e) {
    EXPECT_EQ(e.name(), kEndOfFile);
    EXPECT_EQ(e.channel(), kChannelStructure);
    EXPECT_EQ(e.file(), kData + "crlf_blank_records.dat");
    EXPECT_NE(std::string(e.what()).find("end-of-file during read"), std::string::npos);
  }
}

TEST(ListReading, LineFeedAloneReadsLikeCarriageReturnLineFeed) {
  for (const char* name : {"crlf_blank_records.dat", "lf_blank_records.dat"}) {
    RecordSource src = RecordSource::open_file(kData + name, kChannelStructure);
    int a = 0, b = 0, c = 0;
    std::complex<double> z;
    read_list(src, {&a, &b});  // drops nothing: "7 8" is the whole record
    read_list(src, {&c});      // passes the blank records
    read_list(src, {&z});
    // 7 + 8 + 9, whichever line end the file uses.
    EXPECT_EQ(a + b + c, 24) << name;
    EXPECT_EQ(z, std::complex<double>(1.5, -2)) << name;
  }
}

TEST(ListReading, ByteTwentySixEndsTheFile) {
  RecordSource src = RecordSource::open_file(kData + "byte26_ends_file.dat", kChannelParameters);
  int a = 0, b = 0, c = 0;
  read_list(src, {&a, &b, &c});
  EXPECT_EQ(c, 3);
  // Byte 26 counts as the end of the file, the old DOS convention, so another read fails instead
  // of giving a value.
  EXPECT_THROW(read_list(src, {&a}), Failure);
}

TEST(ListReading, EachStatementStartsOnANewRecord) {
  RecordSource src = RecordSource::open_file(kData + "last_record_without_line_end.dat", 14);
  int a = 0, b = 0;
  read_list(src, {&a});  // 20 is dropped with the rest of the record
  read_list(src, {&b});
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 30);
  // Back at the first record, a plain read would give 10 again; the empty statement uses that
  // record up.
  src.rewind();
  read_list(src, {});  // skips one record
  read_list(src, {&a});
  EXPECT_EQ(a, 30);
}

TEST(ListReading, MissingFileIsNamed) {
  try {
    // The failure comes from opening, before anything is read.
    RecordSource::open_file(kData + "no_such_file.dat", kChannelCoefficients);
    FAIL();
  } catch (const Failure& e) {
    EXPECT_EQ(e.name(), kFileNotFound);
    EXPECT_EQ(e.channel(), kChannelCoefficients);
  }
}

TEST(ListReading, QuotedTextAndPairMaySpanRecords) {
  RecordSource src = RecordSource::from_file_data("'ab\r\ncd' (1,\r\n 2)\r\n", 14, "p.txt");
  std::string text;
  std::complex<double> z;
  // Four characters hold abcd exactly, so a line end taken into the text would push out the cd.
  read_list(src, {TextTarget{&text, 4}, &z});
  EXPECT_EQ(text, "abcd");  // the record end is not part of the text
  EXPECT_EQ(z, std::complex<double>(1, 2));
}

TEST(ListReading, SkippedLineIsReadAsAText) {
  // A blank line where a heading is expected: the heading read passes over it and
  // consumes the next line in its place.
  RecordSource src = RecordSource::from_file_data("1\n\nheading\n2\n3\n", 14, "p.txt");
  int a = 0, b = 0;
  std::string skipped;
  read_list(src, {&a});
  read_list(src, {TextTarget{&skipped, 256}});
  // The heading read used up its record, so this one starts at the 2. Had the blank line been
  // taken as the heading, it would meet the word and throw.
  read_list(src, {&b});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(textio::trim_right(skipped), "heading");
  EXPECT_EQ(b, 2);
}

}  // namespace
}  // namespace textio
