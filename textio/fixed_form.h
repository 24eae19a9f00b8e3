// Fixed-width writing: layouts in the edit-descriptor notation Iw, Iw.m, Fw.d, Ew.d,
// ESw.d, A, Aw, quoted literals and the no-advance mark $, e.g.
// "('(',F15.13,',',ES11.5,')')". A descriptor may carry a repeat count (3F8.4).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "textio/records.h"

namespace textio {

using FieldValue = std::variant<std::int32_t, double, std::string_view>;

struct LayoutItem {
  enum class Type : std::uint8_t {
    literal,
    integer,
    fixed,
    exponent,
    scientific,
    text,
    no_advance
  };
  Type type = Type::literal;
  std::int16_t width = 0;   // 0 for A without a width
  std::int16_t digits = 0;  // m of Iw.m, d of Fw.d, Ew.d, ESw.d
  std::uint16_t text_start = 0;
  std::uint16_t text_length = 0;
};

// A parsed layout, held without heap storage so that it can be built per call or
// once for a whole export.
struct Layout {
  std::array<LayoutItem, 48> items;
  std::size_t count = 0;
  std::array<char, 512> text;  // the literals, one after the other
  std::size_t text_used = 0;
};

// Throws std::invalid_argument for a layout that is not in the notation above (the
// layouts are the program's own, so this is a programming fault).
Layout parse_layout(std::string_view layout);

// Writes one record in the given layout (the record stays open when the layout ends
// with $). When values remain after the last descriptor, the record ends and the
// layout starts again on the next one. Throws Failure(kTypeMismatch) when a
// descriptor meets a value of the wrong kind, with the sink's channel and file name.
void write_fields(RecordSink& sink, std::string_view layout,
                  std::initializer_list<FieldValue> values);
void write_fields(RecordSink& sink, const Layout& layout, std::initializer_list<FieldValue> values);
void write_fields(RecordSink& sink, const Layout& layout, const FieldValue* values,
                  std::size_t count);

// The text that write_fields would put into the record.
std::string format_fields(std::string_view layout, std::initializer_list<FieldValue> values);

// Appends one record's text to out, without a line end; for the hot loops of the
// exports, which reuse out. Throws Failure(kTypeMismatch) with channel 0, and
// std::invalid_argument when values remain after the layout.
void append_fields(std::string& out, const Layout& layout, const FieldValue* values,
                   std::size_t count);

}  // namespace textio
