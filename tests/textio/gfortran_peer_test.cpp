// Differential test against gfortran, which implements the same edit descriptors
// and the same free-form reading: random values and a random corpus go through both,
// and the outputs must agree byte for byte.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_path.h"
#include "textio/fixed_form.h"
#include "textio/free_form.h"

namespace textio {
namespace {

const std::string kPeerSources = std::string(LUMORRA_SOURCE_DIR) + "/tests/textio/peer/";

// Builds a peer program into the temporary folder. Empty when gfortran is absent; a
// peer that does not compile fails the test.
std::string build_peer(const std::string& name) {
  const std::string compiler = LUMORRA_GFORTRAN;
  if (compiler.empty()) return "";
  const std::string exe = scratch_path(name);
  const std::string cmd =
      "'" + compiler + "' -O0 -o '" + exe + "' '" + kPeerSources + name + ".f90'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return exe;
}

std::vector<std::string> records_of(const std::string& path) {
  RecordSource src = RecordSource::open_file(path, kChannelMemory);
  std::vector<std::string> out;
  std::string record;
  while (src.next_record(record)) out.push_back(record);
  return out;
}

bool run_peer(const std::string& exe, const std::string& in, const std::string& out) {
  const std::string cmd = "'" + exe + "' '" + in + "' '" + out + "'";
  return std::system(cmd.c_str()) == 0;
}

std::string shortest(double x) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

// Doubles of every sort that trips a formatter: all magnitudes, exact binary ties,
// values just below a power of ten, zeros, subnormals, random bit patterns.
double random_double(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> pick(0, 9);
  const double sign = rng() % 2 ? -1.0 : 1.0;
  switch (pick(rng)) {
    case 0:
    case 1:
      return sign * (1 + 9 * unit(rng)) * std::pow(10.0, static_cast<int>(rng() % 41) - 20);
    case 2:
      return sign * (1 + 9 * unit(rng)) * std::pow(10.0, static_cast<int>(rng() % 620) - 310);
    case 3: {
      const int k = static_cast<int>(rng() % 30) - 12;
      const double eps = std::pow(10.0, -static_cast<int>(3 + rng() % 14));
      return sign * std::pow(10.0, k) * (1 - eps * unit(rng));
    }
    case 4:
      return sign * static_cast<double>(rng() % 100000) / std::pow(2.0, 1 + rng() % 12);
    case 5:
      return rng() % 2 ? 0.0 : -0.0;
    case 6:
      return sign * static_cast<double>(rng() % 100000);
    default: {
      double x;
      do {
        x = std::bit_cast<double>(rng());
      } while (!std::isfinite(x));
      return x;
    }
  }
}

TEST(GfortranPeer, FixedWidthFieldsMatchByteForByte) {
  const std::string exe = build_peer("format_peer");
  if (exe.empty()) GTEST_SKIP() << "gfortran is not installed";
  ASSERT_FALSE(HasFailure());
  const char* real_layouts[] = {"(F15.13)",  "(F8.4)",   "(F8.5)",    "(F15.8)",  "(F10.0)",
                                "(F6.2)",    "(E15.8)",  "(E10.3)",   "(E8.2)",   "(E11.5)",
                                "(E25.17)",  "(ES11.5)", "(ES18.11)", "(ES11.4)", "(ES10.3)",
                                "(ES25.16)", "(ES8.1)"};
  const char* integer_layouts[] = {"(I12)", "(I5)", "(I3.3)", "(I2.2)", "(I8.6)", "(I1)", "(I11)"};
  std::mt19937_64 rng(20261227);
  struct Line {
    const char* layout;
    FieldValue value;
  };
  std::vector<Line> lines;
  std::ostringstream input;
  for (int i = 0; i < 3000; ++i) {
    const double x = random_double(rng);
    for (const char* layout : real_layouts) {
      lines.push_back({layout, x});
      input << "R '" << layout << "' " << std::bit_cast<std::int64_t>(x) << "\n";
    }
  }
  for (int i = 0; i < 2000; ++i) {
    std::int32_t n;
    switch (i % 4) {
      case 0:
        n = static_cast<std::int32_t>(rng());
        break;
      case 1:
        n = static_cast<std::int32_t>(rng() % 2001) - 1000;
        break;
      case 2:
        n = static_cast<std::int32_t>(rng() % 200) - 100;
        break;
      default:
        n = i % 8 == 3 ? INT32_MIN : INT32_MAX;
        break;
    }
    for (const char* layout : integer_layouts) {
      lines.push_back({layout, n});
      input << "I '" << layout << "' " << n << "\n";
    }
  }
  const std::string in_path = scratch_path("format_peer_in.txt");
  const std::string out_path = scratch_path("format_peer_out.txt");
  std::ofstream(in_path) << input.str();
  ASSERT_TRUE(run_peer(exe, in_path, out_path));
  const std::vector<std::string> peer = records_of(out_path);
  ASSERT_EQ(peer.size(), lines.size());
  int mismatches = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string ours = format_fields(lines[i].layout, {lines[i].value});
    if (ours != peer[i] && ++mismatches <= 20) {
      const double* x = std::get_if<double>(&lines[i].value);
      ADD_FAILURE() << lines[i].layout << " of "
                    << (x ? shortest(*x) : std::to_string(std::get<std::int32_t>(lines[i].value)))
                    << ": ours [" << ours << "] gfortran [" << peer[i] << "]";
    }
  }
  EXPECT_EQ(mismatches, 0);
  for (const std::string& f : {exe, in_path, out_path}) std::remove(f.c_str());
}

// The corpus: statements of seven targets (integer, double, complex, logical, text of
// 8, integer, double) with every value form, separators, nulls, repeat counts, slashes,
// record breaks and blank records.
class Corpus {
 public:
  explicit Corpus(std::uint64_t seed) : rng_(seed) {}

  std::string statement() {
    enum Kind { integer, real, pair, logical, text };
    static const Kind kinds[7] = {integer, real, pair, logical, text, integer, real};
    std::vector<std::string> tokens;  // an empty token is a null value
    std::vector<bool> logical_value;
    int t = 0;
    bool slash = false;
    while (t < 7) {
      const int r = below(100);
      if (r < 5) {
        slash = true;
        break;
      }
      if (r < 14) {
        tokens.push_back("");
        ++t;
        continue;
      }
      int run = 1;
      while (t + run < 7 && kinds[t + run] == kinds[t]) ++run;
      if (r < 20) {
        const int count = 1 + below(run);
        tokens.push_back(std::to_string(count) + "*");
        t += count;
        continue;
      }
      std::string value;
      switch (kinds[t]) {
        case integer:
          value = integer_text();
          break;
        case real:
          value = real_text();
          break;
        case pair:
          value = pair_text();
          break;
        case logical:
          value = logical_text();
          break;
        case text:
          value = text_value();
          break;
      }
      if (r < 30 && run > 1) {
        const int count = 2 + below(run - 1);
        tokens.push_back(std::to_string(count) + "*" + value);
        t += count;
        continue;
      }
      tokens.push_back(value);
      logical_value.resize(tokens.size());
      logical_value.back() = kinds[t] == logical;
      ++t;
    }
    logical_value.resize(tokens.size());
    std::string s;
    // Blank records before the statement. Not before a leading null: gfortran then
    // takes the first comma for the separator after a value, here it gives a null.
    const bool leading_null = !tokens.empty() && tokens[0].empty();
    for (int i = leading_null ? 0 : below(3); i > 0; --i) s += blanks() + "\n";
    s += blanks();
    // A null is an empty token, so a comma must stand on at least one side of it.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (i == 1 && tokens[0].empty())
        s += "," + blanks();  // the comma right at the start (see above)
      else if (i > 0)
        s += separator(tokens[i].empty() || tokens[i - 1].empty(),
                       !logical_value[i - 1] && !tokens[i].empty());
      s += tokens[i];
    }
    const bool last_null = !tokens.empty() && tokens.back().empty();
    if (slash) {
      s += (tokens.empty() ? "" : separator(last_null)) + "/";
      if (below(2)) s += " 5 'ignored' (1,2)";
    } else {
      // A null at the end needs a following separator; a value after it is surplus.
      if (last_null) s += " , " + integer_text();
      if (below(4) == 0) s += " " + integer_text() + " " + real_text();
    }
    return s + blanks() + "\n";
  }

 private:
  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

  std::string blanks() {
    static const char* forms[] = {"", "", " ", "  ", "\t", " \t "};
    return forms[below(6)];
  }

  // No record end after a logical value, nor before a null: gfortran looks past a
  // logical for a namelist name, and takes a comma that follows a comma and a record
  // end for part of one separator, losing the null that the rules give there.
  std::string separator(bool comma_needed, bool record_end_allowed = true) {
    const int r = below(10);
    if (comma_needed || r < 4) {
      static const char* commas[] = {",", " ,", ", ", " , ", "\t,", ",\n", "\n,", ", \n  "};
      return commas[below(record_end_allowed ? 8 : 5)];
    }
    if (r < 8 || !record_end_allowed) return blanks() + " " + blanks();
    if (r < 9) return "\n" + blanks();
    return " \n" + blanks() + "\n" + blanks();  // a blank record inside the statement
  }

  std::string integer_text() {
    std::string s;
    std::int64_t v;
    switch (below(4)) {
      case 0:
        v = static_cast<std::int32_t>(rng_());
        break;
      case 1:
        v = below(100);
        break;
      case 2:
        v = -below(100000);
        break;
      default:
        v = below(2) ? INT32_MIN : INT32_MAX;
        break;
    }
    if (v >= 0 && below(4) == 0) s += "+";
    if (v < 0) {
      s += "-";
      v = -v;
    }
    if (below(6) == 0) s += "00";
    return s + std::to_string(v);
  }

  std::string real_text() {
    double x = random_double(rng_);
    std::string mantissa;
    char buf[800];
    const int form = below(6);
    if (form == 0) {
      // More digits than a double holds: the conversion must round once, correctly.
      auto r =
          std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 20 + below(30));
      mantissa.assign(buf, r.ptr);
    } else if (form == 1) {
      return std::to_string(below(1000)) + (below(2) ? "." : "");
    } else if (form == 2) {
      return (below(2) ? "-." : ".") + std::to_string(1 + below(9999));
    } else {
      auto r = std::to_chars(buf, buf + sizeof buf, x);
      mantissa.assign(buf, r.ptr);
    }
    const auto e = mantissa.find('e');
    if (e != std::string::npos) {
      static const char letters[] = {'E', 'e', 'D', 'd'};
      mantissa[e] = letters[below(4)];
      if (mantissa[e + 1] == '+' && below(2)) mantissa.erase(e + 1, 1);
    }
    if (mantissa[0] != '-' && below(5) == 0) mantissa = "+" + mantissa;
    return mantissa;
  }

  std::string pair_text() {
    return "(" + blanks() + real_text() + blanks() + "," + blanks() + real_text() + blanks() + ")";
  }

  // No "true" or "Fx": gfortran takes a word after T or F without a leading period for
  // a possible namelist name and fails when a blank and a comma follow it; here the
  // rest of such a value is ignored (unit tests cover it).
  std::string logical_text() {
    static const char* forms[] = {"T", "F", ".TRUE.", ".false.", "t", "f", ".T.", ".f"};
    return forms[below(8)];
  }

  std::string text_value() {
    static const char* words[] = {"ab", "Dispersion", "x", "nosym.txt", "c6v.txt", "LONGERTHAN8"};
    const std::string word = words[below(6)];
    switch (below(4)) {
      case 0:
        return word;
      case 1:
        return "'" + word + "'";
      case 2:
        return "'it''s, a /" + word + "'";
      default:
        return "\"say \"\"" + word + "\"\" \"";
    }
  }

  std::mt19937_64 rng_;
};

std::string target_line(std::int32_t i1, double d1, std::complex<double> z1, bool l1,
                        const std::string& c1, std::int32_t i2, double d2) {
  std::ostringstream s;
  s << i1 << ' ' << std::bit_cast<std::int64_t>(d1) << ' ' << std::bit_cast<std::int64_t>(z1.real())
    << ' ' << std::bit_cast<std::int64_t>(z1.imag()) << ' ' << (l1 ? 'T' : 'F') << " [" << c1
    << "] " << i2 << ' ' << std::bit_cast<std::int64_t>(d2);
  return s.str();
}

TEST(GfortranPeer, FreeFormReadingMatches) {
  const std::string exe = build_peer("read_peer");
  if (exe.empty()) GTEST_SKIP() << "gfortran is not installed";
  ASSERT_FALSE(HasFailure());
  Corpus corpus(1101);
  std::string text;
  for (int i = 0; i < 3000; ++i) text += corpus.statement();
  const std::string in_path = scratch_path("read_peer_in.txt");
  const std::string out_path = scratch_path("read_peer_out.txt");
  std::ofstream(in_path, std::ios::binary) << text;
  ASSERT_TRUE(run_peer(exe, in_path, out_path));
  const std::vector<std::string> peer = records_of(out_path);

  std::vector<std::string> ours;
  RecordSource src = RecordSource::open_file(in_path, kChannelStructure);
  for (int k = 0;; ++k) {
    std::int32_t i1 = -777, i2 = -777;
    double d1 = -777, d2 = -777;
    std::complex<double> z1(-777, -777);
    bool l1 = k % 2 == 0;
    std::string c1 = "SENTINEL";
    try {
      read_list(src, {&i1, &d1, &z1, &l1, TextTarget{&c1, 8}, &i2, &d2});
    } catch (const Failure& e) {
      ours.push_back(e.name() == kEndOfFile ? "end -1" : "end 1");
      break;
    }
    ours.push_back(target_line(i1, d1, z1, l1, c1, i2, d2));
  }
  EXPECT_EQ(ours.size(), 3001u);
  EXPECT_EQ(peer.size(), ours.size());
  int mismatches = 0;
  for (std::size_t i = 0; i < std::min(ours.size(), peer.size()); ++i) {
    if (ours[i] != peer[i] && ++mismatches <= 10)
      ADD_FAILURE() << "statement " << i + 1 << ": ours [" << ours[i] << "] gfortran [" << peer[i]
                    << "]";
  }
  EXPECT_EQ(mismatches, 0);
  for (const std::string& f : {exe, in_path, out_path}) std::remove(f.c_str());
}

}  // namespace
}  // namespace textio
