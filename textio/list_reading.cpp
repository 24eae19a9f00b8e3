// Free-form reading: a small lexer over the records of one statement. Values are
// lexed by the kind of the target they go to, as a complex pair and a quoted text
// may hold blanks, commas and record ends.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>

#include "textio/free_form.h"

namespace textio {
namespace {

enum class Kind { integer, logical, real, complex, text };

// The case numbers are the positions of the alternatives in ReadTarget, so the two must change
// together; TextTarget, the last, falls to the default.
Kind kind_of(const ReadTarget& target) {
  switch (target.index()) {
    case 0:
      return Kind::integer;
    case 1:
      return Kind::logical;
    case 2:
      return Kind::real;
    case 3:
      return Kind::complex;
    default:
      return Kind::text;
  }
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
// Ends an unquoted value, so 12/05 gives 12 and then the slash that ends the statement.
bool is_separator(char c) {
  return is_blank(c) || c == ',' || c == '/';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equals_lower(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (lower(text[i]) != word[i]) return false;
  return true;
}

// A null leaves its target as it was; a slash does so for all the targets still to come.
enum class ItemType { null, slash, value };

struct Item {
  ItemType type = ItemType::null;
  std::string text;
  bool quoted = false;    // between apostrophes or double quotes
  bool pair = false;      // between parentheses
  bool too_long = false;  // a pair longer than any number pair
};

// Quoted texts and pairs may run over many records, so their length is bounded here
// and not by the record: a text keeps its first kMaxRecordLength characters (any
// target is shorter), and a pair, with its runs of blanks kept as one, has two parts
// of one record each, a comma and four blanks at most.
constexpr std::size_t kMaxPairText = 2 * kMaxRecordLength + 5;

class Lexer {
 public:
  // The first record is taken here, so even an empty target list uses up one record, and an
  // exhausted source fails at once.
  explicit Lexer(RecordSource& source) : source_(source) {
    if (!source_.next_record(record_)) source_.fail(kEndOfFile);
  }

  // Returns the item for the next target, valid until the following call. A repeat count is lexed
  // once: 3*1.5 returns 1.5 and leaves repeat_left_ at 2, so the next two calls give the same item
  // without looking at kind or the record.
  const Item& next(Kind kind) {
    if (repeat_left_ > 0) {
      --repeat_left_;
      return item_;
    }
    for (;;) {
      skip_blanks();
      if (pos_ >= record_.size()) {
        // after_value_ is kept across records, so a comma that opens the next record still belongs
        // to the value before it.
        next_record();
        continue;
      }
      const char c = record_[pos_];
      if (c == ',') {
        ++pos_;
        // The first comma after a value only closes it; a further one stands for a null. In 1,,2
        // the second call skips one comma and returns a null at the other, and the third call
        // finds 2.
        if (after_value_) {
          after_value_ = false;
          continue;
        }
        return set_null();
      }
      if (c == '/') {
        return reset(ItemType::slash);
      }
      break;
    }
    // Set for a repeated null as well, so the comma in 2*,7 closes the two nulls and adds no
    // third.
    after_value_ = true;
    std::size_t q = pos_;
    while (q < record_.size() && is_digit(record_[q])) ++q;
    if (q > pos_ && q < record_.size() && record_[q] == '*') {
      int count = 0;
      auto r = std::from_chars(record_.data() + pos_, record_.data() + q, count);
      if (r.ec != std::errc() || count < 1) source_.fail(kInputConversion);
      pos_ = q + 1;
      repeat_left_ = count - 1;
      if (pos_ >= record_.size() || is_separator(record_[pos_])) return set_null();
    }
    lex_value(kind);
    return item_;
  }

 private:
  const Item& set_null() { return reset(ItemType::null); }

  // Keeps the text's storage: a big file is read without a heap call per value.
  Item& reset(ItemType type) {
    item_.type = type;
    item_.text.clear();
    item_.quoted = false;
    item_.pair = false;
    item_.too_long = false;
    return item_;
  }

  void skip_blanks() {
    while (pos_ < record_.size() && is_blank(record_[pos_])) ++pos_;
  }

  void next_record() {
    if (!source_.next_record(record_)) source_.fail(kEndOfFile);
    pos_ = 0;
  }

  // After a quoted text or a pair only a separator or the record end may follow.
  void expect_separator() {
    if (pos_ < record_.size() && !is_separator(record_[pos_])) source_.fail(kInputConversion);
  }

  void add_to_text(char d) {
    if (item_.text.size() < kMaxRecordLength) item_.text += d;
  }

  // A run of blanks changes nothing in a pair: blanks may only surround its parts.
  void add_to_pair(char d) {
    std::string& t = item_.text;
    if (is_blank(d) && !t.empty() && is_blank(t.back())) return;
    if (t.size() == kMaxPairText) {
      item_.too_long = true;
      return;
    }
    t += d;
  }

  void lex_value(Kind kind) {
    reset(ItemType::value);
    const char c = record_[pos_];
    if (kind == Kind::text && (c == '\'' || c == '"')) {
      item_.quoted = true;
      ++pos_;
      for (;;) {
        if (pos_ >= record_.size()) {
          next_record();  // the record end is not part of the text
          continue;
        }
        const char d = record_[pos_++];
        if (d != c) {
          add_to_text(d);
        } else if (pos_ < record_.size() && record_[pos_] == c) {
          add_to_text(c);
          ++pos_;
        } else {
          break;
        }
      }
      expect_separator();
      return;
    }
    if (kind == Kind::complex && c == '(') {
      item_.pair = true;
      ++pos_;
      for (;;) {
        if (pos_ >= record_.size()) {
          next_record();
          add_to_pair(' ');
          continue;
        }
        const char d = record_[pos_++];
        if (d == ')') break;
        add_to_pair(d);
      }
      expect_separator();
      return;
    }
    const std::size_t start = pos_;
    while (pos_ < record_.size() && !is_separator(record_[pos_])) ++pos_;
    item_.text.assign(record_, start, pos_ - start);
  }

  RecordSource& source_;
  std::string record_;
  std::size_t pos_ = 0;
  bool after_value_ = false;
  int repeat_left_ = 0;
  Item item_;
};

// Leaves value untouched on failure, as the parsers below do.
bool parse_integer(std::string_view text, std::int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::int64_t v = 0;
  for (char c : text) {
    if (!is_digit(c)) return false;
    v = v * 10 + (c - '0');
    // Checked at each digit so that v cannot overflow: it is at most 2^32 before the next
    // multiplication by ten.
    if (v > std::int64_t{1} << 32) return false;
  }
  if (negative) v = -v;
  // The range is checked after the sign is applied, which lets -2147483648 in and keeps 2147483648
  // out.
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

// Sign, digits with an optional point, an optional exponent after E or D; also the
// spellings NaN, Inf and Infinity in any case. A value beyond the double range is a
// conversion error; one below it reads as a zero of its sign.
bool parse_real(std::string_view text, double& value) {
  bool negative = false;
  // The sign is taken off here and put back at the end, since std::from_chars accepts no leading
  // plus. With the D of an exponent turned into e, -1.5D+03 is converted as 1.5e03 and then
  // negated.
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (equals_lower(text, "nan")) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (equals_lower(text, "inf") || equals_lower(text, "infinity")) {
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return true;
  }
  // The normalised text is never longer than the value; long ones go to the heap.
  char stack[256];
  std::unique_ptr<char[]> heap;
  char* buf = stack;
  if (text.size() + 1 > sizeof stack) {
    heap = std::make_unique<char[]>(text.size() + 1);
    buf = heap.get();
  }
  std::size_t n = 0;
  std::size_t i = 0;
  int digits = 0;
  long lead = 0;  // decimal exponent of the first non-zero digit, before the written one
  bool seen_point = false;
  bool seen_nonzero = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      ++digits;
      if (c != '0') seen_nonzero = true;
      // With the point moved in front of the first non-zero digit, lead is the power of ten left
      // over: 3 for 120, -1 for 0.05.
      if (!seen_point && seen_nonzero) ++lead;
      if (seen_point && !seen_nonzero) --lead;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    buf[n++] = c;
  }
  if (digits == 0) return false;
  bool exponent_negative = false;
  long written = 0;  // saturates: only its side of the range matters then
  if (i < text.size()) {
    const char e = lower(text[i]);
    if (e != 'e' && e != 'd') return false;
    buf[n++] = 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      if (exponent_negative) buf[n++] = '-';
      ++i;
    }
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
      if (!is_digit(text[i])) return false;
      buf[n++] = text[i];
      if (written < 100000) written = written * 10 + (text[i] - '0');
    }
  }
  double v = 0;
  auto r = std::from_chars(buf, buf + n, v, std::chars_format::general);
  if (r.ptr != buf + n) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // std::from_chars reports both ends of the range alike, so the decimal exponent tells them
    // apart: 1E400 gives 400 + 1 and fails, 1E-400 gives -400 + 1 and becomes zero.
    if ((exponent_negative ? -written : written) + lead > 0) return false;
    v = 0;
  } else if (r.ec != std::errc()) {
    return false;
  }
  value = negative ? -v : v;
  return true;
}

// Only the first comma splits the pair; a second one stays in the imaginary part and makes it
// fail.
bool parse_pair(std::string_view text, std::complex<double>& value) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  auto trim = [](std::string_view t) {
    while (!t.empty() && is_blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && is_blank(t.back())) t.remove_suffix(1);
    return t;
  };
  double re = 0;
  double im = 0;
  if (!parse_real(trim(text.substr(0, comma)), re)) return false;
  if (!parse_real(trim(text.substr(comma + 1)), im)) return false;
  value = {re, im};
  return true;
}

// Only the first letter after an optional point counts, so T, .true. and .F. are all accepted.
bool parse_logical(std::string_view text, bool& value) {
  if (!text.empty() && text[0] == '.') text.remove_prefix(1);
  if (text.empty()) return false;
  const char c = lower(text[0]);
  if (c != 't' && c != 'f') return false;
  value = c == 't';
  return true;
}

bool store(const Item& item, const ReadTarget& target) {
  if (auto* text = std::get_if<TextTarget>(&target)) {
    *text->value = pad_to(item.text, text->length);
    return true;
  }
  if (item.quoted) return false;
  if (auto* c = std::get_if<std::complex<double>*>(&target))
    return item.pair && !item.too_long && parse_pair(item.text, **c);
  if (item.pair) return false;
  if (auto* i = std::get_if<std::int32_t*>(&target)) return parse_integer(item.text, **i);
  if (auto* d = std::get_if<double*>(&target)) return parse_real(item.text, **d);
  return parse_logical(item.text, *std::get<bool*>(target));
}

}  // namespace

// Targets stored before a failure keep their new values. The lexer goes with the statement, and
// with it the unread rest of its record.
void read_list(RecordSource& source, const ReadTarget* targets, std::size_t count) {
  Lexer lexer(source);
  for (std::size_t t = 0; t < count; ++t) {
    const Item& item = lexer.next(kind_of(targets[t]));
    if (item.type == ItemType::slash) return;
    if (item.type == ItemType::null) continue;
    if (!store(item, targets[t])) source.fail(kInputConversion);
  }
}

void read_list(RecordSource& source, std::initializer_list<ReadTarget> targets) {
  read_list(source, targets.begin(), targets.size());
}

void read_list(std::string_view text, std::initializer_list<ReadTarget> targets) {
  RecordSource source = RecordSource::from_text(text);
  read_list(source, targets.begin(), targets.size());
}

}  // namespace textio
