/*
 * Checks how numbers and text are written through Fortran-style layout strings, by comparing whole
 * output strings. A table sends one value at a time through one descriptor; the later tests go on
 * to mixed layouts, records written through a RecordSink, error reports and appending to a string.
 * One test reads its scratch file back through a RecordSource to see where the records ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "scratch_path.h"
#include "textio/fixed_form.h"

namespace textio {
namespace {

TEST(FixedForm, Descriptors) {
  struct Case {
    const char* layout;
    FieldValue value;
    std::string text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // A field too narrow for its value is filled with asterisks: -7 under I3.3 needs a sign and
  // three digits, four characters, so it gives three asterisks. The zero before the decimal point
  // is given up first, which is why -0.5 fits F5.3 as -.500 but does not fit F4.3. A three-digit
  // exponent takes the place of the letter E, as in 0.10000000-100.
  const Case cases[] = {
      {"(I3.3)", 5, "005"},
      {"(I2.2)", 12, "12"},
      {"(I1)", 12, "*"},
      {"(I5)", -42, "  -42"},
      {"(I5.3)", -7, " -007"},
      {"(I3.3)", -7, "***"},
      {"(I12)", std::numeric_limits<std::int32_t>::min(), " -2147483648"},
      // Fields of any width the layout gives, far beyond the digits of an int32.
      {"(I83.82)", 1, " " + std::string(81, '0') + "1"},
      {"(I83.82)", -1, "-" + std::string(81, '0') + "1"},
      {"(I82.82)", -1, std::string(82, '*')},
      {"(I60)", -12, std::string(57, ' ') + "-12"},
      {"(I9999.9999)", 7, std::string(9998, '0') + "7"},
      {"(F8.4)", 3.14159265, "  3.1416"},
      {"(F8.4)", -0.5, " -0.5000"},
      {"(F5.3)", 0.5, "0.500"},
      {"(F5.3)", -0.5, "-.500"},
      {"(F4.3)", -0.5, "****"},
      {"(F5.2)", 0.125, " 0.12"},  // exact tie: to even
      {"(F5.2)", 0.375, " 0.38"},
      {"(F5.2)", 0.115, " 0.12"},  // the double lies above the tie
      {"(F3.0)", 2.5, " 2."},
      {"(F4.1)", 0.96, " 1.0"},
      {"(F15.13)", 1.0 / 3.0, "0.3333333333333"},
      {"(F8.5)", 1e6, "********"},
      {"(F40.1)", std::ldexp(1.0, 100), "       1267650600228229401496703205376.0"},
      // The exact value of the double nearest 1e308 (Python's Decimal(1e308)).
      {"(F330.0)", 1e308,
       std::string(20, ' ') +
           "100000000000000001097906362944045541740492309677311846336810682903157585404911491537163"
           "328978494688899061249669721172515611590283743140088328307009198146046031271664502933027"
           "185697489699588559043338384466165001178426897626212945177628091195786707458122783970171"
           "784415105291802893207873272974885715430223118336."},
      {"(E15.8)", 1.0, " 0.10000000E+01"},
      {"(E15.8)", -1.0, "-0.10000000E+01"},
      {"(E11.5)", -1.0, "-.10000E+01"},
      {"(E15.8)", 1.0e-101, " 0.10000000-100"},
      {"(E15.8)", 0.0, " 0.00000000E+00"},
      {"(E10.3)", 999.95, " 0.100E+04"},
      {"(E8.2)", 0.0, "0.00E+00"},
      {"(E8.2)", -2.0, "-.20E+01"},
      {"(E15.8)", 1.0e300, " 0.10000000+301"},
      {"(ES10.3)", 12.5, " 1.250E+01"},
      {"(ES11.5)", -12.5, "***********"},
      {"(ES11.5)", 12.5, "1.25000E+01"},
      {"(ES11.4)", 9.99996e-5, " 1.0000E-04"},
      {"(ES18.11)", -1.0e-200, "-1.00000000000-200"},
      {"(ES10.3)", 0.0, " 0.000E+00"},
      {"(ES10.3)", inf, "  Infinity"},
      {"(F3.1)", -inf, "***"},
      {"(F4.1)", -inf, "-Inf"},
      {"(E10.3)", std::nan(""), "       NaN"},
      {"(A)", std::string_view("abc"), "abc"},
      {"(A5)", std::string_view("abc"), "  abc"},
      {"(A2)", std::string_view("abc"), "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_fields(c.layout, {c.value}), c.text) << c.layout;
}

TEST(FixedForm, LayoutsOfTheViewer) {
  EXPECT_EQ(format_fields("('(',F15.13,',',ES11.5,')')", {0.25, 1e-3}),
            "(0.2500000000000,1.00000E-03)");
  EXPECT_EQ(format_fields("(E15.8,'  ',E15.8)", {1.0, -2.5}), " 0.10000000E+01  -0.25000000E+01");
  EXPECT_EQ(format_fields("(ES18.11,' ',ES18.11,' ')", {1.0, -1.0}),
            " 1.00000000000E+00 -1.00000000000E+00 ");
  EXPECT_EQ(format_fields("(F15.8,' µm')", {1.55}), "     1.55000000 µm");
  EXPECT_EQ(
      format_fields("('Cylinder (',I3.3,',',I2.2,') [n=',F8.5,'+i',ES11.4,']')", {7, 3, 1.45, 0.0}),
      "Cylinder (007,03) [n= 1.45000+i 0.0000E+00]");
  EXPECT_EQ(format_fields("('C',I1,'v')", {6}), "C6v");
  // A doubled quote inside a literal stands for one quote, with either quote mark, and the repeat
  // count in 2I2 takes two values.
  EXPECT_EQ(format_fields("('it''s',\"a \"\"b\"\"\",2I2)", {1, 2}), "it'sa \"b\" 1 2");
}

// A trailing $ leaves the record open, so the second write goes on where the first stopped. Each
// write adds 2 + 15 characters, and the 34 together are padded with six blanks to the 40 of the
// memory sink.
TEST(FixedForm, NoAdvanceKeepsTheRecordOpen) {
  RecordSink sink = RecordSink::to_memory(40);
  write_fields(sink, "('  ',E15.8,$)", {1.0});
  write_fields(sink, "('  ',E15.8,$)", {2.0});
  EXPECT_EQ(sink.text(), "   0.10000000E+01   0.20000000E+01      ");
}

TEST(FixedForm, ExtraValuesStartTheLayoutAgainOnANewRecord) {
  const ScratchFile file("reverted.txt");
  const std::string& path = file.path;
  RecordSink sink = RecordSink::create_file(path, kChannelExport);
  // Two values meet one descriptor, so the layout runs again from its start, literal included, and
  // gives the records "x 1" and "x 2".
  write_fields(sink, "('x',I2)", {1, 2});
  // The $ leaves 1.0 in an open record, which the next call completes without adding a character.
  write_fields(sink, parse_layout("(F4.1,$)"), {1.0});
  write_fields(sink, "(I2)", {});  // values run out before the descriptor: ends the record
  sink.close();
  RecordSource src = RecordSource::open_file(path, kChannelExport);
  std::string record;
  ASSERT_TRUE(src.next_record(record));
  EXPECT_EQ(record, "x 1");
  ASSERT_TRUE(src.next_record(record));
  EXPECT_EQ(record, "x 2");
  ASSERT_TRUE(src.next_record(record));
  EXPECT_EQ(record, " 1.0");
  EXPECT_FALSE(src.next_record(record));
}

TEST(FixedForm, MismatchCarriesTheSinksChannelAndFile) {
  const ScratchFile file("mismatch.txt");
  const std::string& path = file.path;
  RecordSink sink = RecordSink::create_file(path, kChannelExportSecond);
  try {
    write_fields(sink, "(I5)", {1.0});
    FAIL();
  } catch (const Failure& e) {
    EXPECT_EQ(e.name(), kTypeMismatch);
    EXPECT_EQ(e.channel(), kChannelExportSecond);
    EXPECT_EQ(e.file(), path);
  }
  EXPECT_THROW(format_fields("(F5.1)", {3}), Failure);
  EXPECT_THROW(format_fields("(A)", {3}), Failure);
}

TEST(FixedForm, MalformedLayoutsAreRejected) {
  // In order: no parentheses, no closing one, an unknown letter, no decimals, zero decimals under
  // E, no comma between fields, an open quote, no width. These raise std::invalid_argument,
  // whereas a value of the wrong type raises a Failure.
  const char* layouts[] = {"I5", "(I5", "(Q5)", "(F5)", "(E8.0)", "(I5 I5)", "('abc)", "(F.2)"};
  for (const char* layout : layouts) EXPECT_THROW(parse_layout(layout), std::invalid_argument);
}

TEST(FixedForm, AppendIntoACallersBuffer) {
  const Layout layout = parse_layout("(E15.8,'  ',E15.8)");
  std::string out;
  const FieldValue values[] = {1.0, 2.0};
  append_fields(out, layout, values, 2);
  // With one value for two descriptors the output stops at the second descriptor, so the two
  // blanks between the fields are still written. Text already in the string is kept.
  append_fields(out, layout, values, 1);
  EXPECT_EQ(out, " 0.10000000E+01   0.20000000E+01 0.10000000E+01  ");
  // Surplus values are refused here, unlike in write_fields, which starts the layout again.
  EXPECT_THROW(append_fields(out, layout, values, 3), std::invalid_argument);
}

}  // namespace
}  // namespace textio
