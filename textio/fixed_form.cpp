/*
 * Writes values as fixed-width text under a Fortran-style layout such as (I5,F8.3). The layout is
 * first compiled into a flat item list, and one formatting pass then walks that list and takes
 * values in order. Appending to a string allows a single pass, while writing to a sink starts the
 * layout again on a new record until the values run out. Malformed layouts and surplus values
 * raise std::invalid_argument; a value of the wrong type raises Failure.
 */
#include "textio/fixed_form.h"

#include <stdexcept>

#include "textio/number_text.h"

namespace textio {
namespace {

// Callers go on as if the check had passed, so this must not return. They hand over the full
// layout, not the unread rest, to make the message useful.
[[noreturn]] void bad_layout(std::string_view layout) {
  throw std::invalid_argument("malformed layout " + std::string(layout));
}

// Maps ASCII letters only and so does not depend on the locale.
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The item array has a fixed size, and a layout that needs more items is refused rather than cut
// short.
void add_item(Layout& out, const LayoutItem& item, std::string_view layout) {
  if (out.count == out.items.size()) bad_layout(layout);
  out.items[out.count++] = item;
}

// Outcome of one pass: how many values were taken, whether a $ was met, and whether a value did
// not fit its descriptor's type.
struct Record {
  std::size_t consumed = 0;
  bool no_advance = false;
  bool mismatch = false;
};

// Formats items until the layout ends or a data descriptor finds no value left.
Record format_record(std::string& out, const Layout& layout, const FieldValue* values,
                     std::size_t count) {
  using Type = LayoutItem::Type;
  Record r;
  for (std::size_t i = 0; i < layout.count; ++i) {
    const LayoutItem& item = layout.items[i];
    if (item.type == Type::literal) {
      out.append(layout.text.data() + item.text_start, item.text_length);
      continue;
    }
    if (item.type == Type::no_advance) {
      r.no_advance = true;
      continue;
    }
    // The pass stops at the first descriptor without a value, but literals before it are already
    // written: ('a',I2,'b',I2) with one value still ends with b.
    if (r.consumed == count) return r;
    const FieldValue& v = values[r.consumed++];
    switch (item.type) {
      case Type::integer:
        // In this switch, break leads to the mismatch report below, while continue moves on to the
        // next item. No conversion is attempted, so an integer given to F is a mismatch.
        if (!std::holds_alternative<std::int32_t>(v)) break;
        detail::append_integer(out, item.width, item.digits, std::get<std::int32_t>(v));
        continue;
      case Type::fixed:
        if (!std::holds_alternative<double>(v)) break;
        detail::append_fixed(out, item.width, item.digits, std::get<double>(v));
        continue;
      case Type::exponent:
      case Type::scientific:
        if (!std::holds_alternative<double>(v)) break;
        detail::append_exponent(out, item.width, item.digits, std::get<double>(v),
                                item.type == Type::scientific);
        continue;
      case Type::text: {
        if (!std::holds_alternative<std::string_view>(v)) break;
        std::string_view text = std::get<std::string_view>(v);
        // Text is right-justified and loses its end when too long: A5 turns "ab" into three blanks
        // and ab, A2 turns "abc" into ab. Width 0 means that the text is written as it is.
        if (item.width > 0) {
          const auto w = static_cast<std::size_t>(item.width);
          if (text.size() > w) text = text.substr(0, w);
          out.append(w - text.size(), ' ');
        }
        out.append(text);
        continue;
      }
      default:
        break;
    }
    r.mismatch = true;
    return r;
  }
  return r;
}

// Tells whether a layout can take values at all; without one, repeating it would never use any up.
bool has_data_item(const Layout& layout) {
  for (std::size_t i = 0; i < layout.count; ++i) {
    const auto t = layout.items[i].type;
    if (t != LayoutItem::Type::literal && t != LayoutItem::Type::no_advance) return true;
  }
  return false;
}

}  // namespace

Layout parse_layout(std::string_view layout) {
  Layout out;
  std::string_view s = layout;
  auto skip_blanks = [&s] {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  };
  // Returns -1 when there are no digits or the number exceeds 9999, which also keeps widths within
  // 16 bits. An oversized number leaves its last digit unread, so A12345 is then refused at the 5.
  auto number = [&s]() -> int {
    int n = -1;
    while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
      n = (n < 0 ? 0 : n) * 10 + (s.front() - '0');
      if (n > 9999) return -1;
      s.remove_prefix(1);
    }
    return n;
  };
  skip_blanks();
  if (s.empty() || s.front() != '(') bad_layout(layout);
  s.remove_prefix(1);
  for (;;) {
    skip_blanks();
    if (s.empty()) bad_layout(layout);
    if (s.front() == ')') break;
    LayoutItem item;
    const char c = s.front();
    if (c == '\'' || c == '"') {
      s.remove_prefix(1);
      // The literal is kept as an offset into the layout's own buffer, so the item needs no
      // pointer into the caller's text.
      item.text_start = static_cast<std::uint16_t>(out.text_used);
      for (;;) {
        if (s.empty()) bad_layout(layout);
        const char d = s.front();
        s.remove_prefix(1);
        // Two marks in a row stand for one and do not end the literal: 'it''s' gives it's.
        if (d == c) {
          if (s.empty() || s.front() != c) break;
          s.remove_prefix(1);  // a doubled mark stands for one
        }
        if (out.text_used == out.text.size()) bad_layout(layout);
        out.text[out.text_used++] = d;
      }
      item.text_length = static_cast<std::uint16_t>(out.text_used - item.text_start);
      add_item(out, item, layout);
    } else if (c == '$') {
      s.remove_prefix(1);
      item.type = LayoutItem::Type::no_advance;
      add_item(out, item, layout);
    } else {
      int repeat = number();
      // An explicit 0 is refused, while a missing count means 1.
      if (repeat == 0) bad_layout(layout);
      if (repeat < 0) repeat = 1;
      if (s.empty()) bad_layout(layout);
      const char letter = upper(s.front());
      s.remove_prefix(1);
      using Type = LayoutItem::Type;
      if (letter == 'A') {
        item.type = Type::text;
        const int w = number();
        if (w == 0) bad_layout(layout);
        item.width = static_cast<std::int16_t>(w < 0 ? 0 : w);
      } else {
        if (letter == 'I') {
          item.type = Type::integer;
        } else if (letter == 'F') {
          item.type = Type::fixed;
        } else if (letter == 'E' && !s.empty() && upper(s.front()) == 'S') {
          // ES has to be recognised before plain E, which would take the S for a missing width.
          s.remove_prefix(1);
          item.type = Type::scientific;
        } else if (letter == 'E') {
          item.type = Type::exponent;
        } else {
          bad_layout(layout);
        }
        const int w = number();
        if (w <= 0) bad_layout(layout);
        // Only an integer may leave out the digits part, which is then 1; for the others -1
        // remains and is refused below. F8.0 and ES8.0 pass, E8.0 does not.
        int d = item.type == Type::integer ? 1 : -1;
        if (!s.empty() && s.front() == '.') {
          s.remove_prefix(1);
          d = number();
        }
        if (d < 0 || (item.type == Type::exponent && d == 0)) bad_layout(layout);
        item.width = static_cast<std::int16_t>(w);
        item.digits = static_cast<std::int16_t>(d);
      }
      // The repeat count is expanded here, so 3I4 takes three places in the item array.
      for (int k = 0; k < repeat; ++k) add_item(out, item, layout);
    }
    // Items need a comma between them, except before a quoted literal, a $ or the closing bracket:
    // (I3' m') is accepted, (I3 I4) is not.
    skip_blanks();
    if (!s.empty() && s.front() == ',') {
      s.remove_prefix(1);
    } else if (s.empty() ||
               (s.front() != ')' && s.front() != '$' && s.front() != '\'' && s.front() != '"')) {
      bad_layout(layout);
    }
  }
  s.remove_prefix(1);
  skip_blanks();
  if (!s.empty()) bad_layout(layout);
  return out;
}

void append_fields(std::string& out, const Layout& layout, const FieldValue* values,
                   std::size_t count) {
  // Text formatted before an error stays in out, as nothing is rolled back.
  const Record r = format_record(out, layout, values, count);
  if (r.mismatch) throw Failure(kTypeMismatch, kChannelMemory, "");
  if (r.consumed < count) throw std::invalid_argument("more values than the layout holds");
}

void write_fields(RecordSink& sink, const Layout& layout, const FieldValue* values,
                  std::size_t count) {
  // Each round fills one record from the start of the layout: (2I3) with five values gives records
  // of two, two and one. With no values there is still one round, which writes the leading
  // literals.
  for (;;) {
    const Record r = format_record(sink.append_buffer(), layout, values, count);
    sink.appended();
    if (r.mismatch) throw Failure(kTypeMismatch, sink.channel(), sink.file_name());
    if (r.consumed == count) {
      // A $ keeps only the last record open; records finished in between are ended regardless.
      if (!r.no_advance) sink.end_record();
      return;
    }
    // Values are left but the layout takes none, so the loop would run forever without this check.
    if (!has_data_item(layout)) throw std::invalid_argument("layout without descriptors");
    sink.end_record();
    values += r.consumed;
    count -= r.consumed;
  }
}

void write_fields(RecordSink& sink, const Layout& layout,
                  std::initializer_list<FieldValue> values) {
  write_fields(sink, layout, values.begin(), values.size());
}

void write_fields(RecordSink& sink, std::string_view layout,
                  std::initializer_list<FieldValue> values) {
  // The layout is parsed anew on each call; callers that write many records can parse it once and
  // use the overload above.
  write_fields(sink, parse_layout(layout), values.begin(), values.size());
}

std::string format_fields(std::string_view layout, std::initializer_list<FieldValue> values) {
  std::string out;
  append_fields(out, parse_layout(layout), values.begin(), values.size());
  return out;
}

}  // namespace textio
