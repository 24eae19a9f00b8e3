// Fixed-width writing: layouts in the edit-descriptor notation Iw, Iw.m, Fw.d, Ew.d,
// ESw.d, A, quoted literals and the no-advance mark $, e.g. "('(',F15.13,',',ES11.5,')')".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "textio/records.h"

namespace textio {

using FieldValue = std::variant<std::int32_t, double, std::string_view>;

// Writes one record in the given layout (the record stays open when the layout ends
// with $). Throws Failure(kTypeMismatch) when a descriptor meets a value of the wrong
// kind, with the sink's channel and file name.
void write_fields(RecordSink& sink, std::string_view layout,
                  std::initializer_list<FieldValue> values);

// The text that write_fields would put into the record.
std::string format_fields(std::string_view layout, std::initializer_list<FieldValue> values);

}  // namespace textio
