/*
 * Lays out one free-form record, number fields through the functions of number_text.h and texts as
 * they are, and delivers it into a caller's string, as a new string or straight into a sink's
 * buffer.
 */
#include "textio/free_form.h"
#include "textio/number_text.h"

namespace textio {

void append_list(std::string& out, const ListValue* values, std::size_t count) {
  bool after_text = false;
  for (std::size_t i = 0; i < count; ++i) {
    const ListValue& v = values[i];
    if (auto* text = std::get_if<std::string_view>(&v)) {
      // Texts written one after the other are joined; any other gets a blank before it.
      if (!after_text) out += ' ';
      out.append(*text);
      after_text = true;
      continue;
    }
    after_text = false;
    if (auto* n = std::get_if<std::int32_t>(&v)) {
      detail::append_integer(out, 12, 1, *n);
    } else if (auto* f = std::get_if<float>(&v)) {
      detail::append_general(out, 15, 7, 2, *f);
    } else {
      // 1.0 takes 3 blanks, 16 characters and 5 blanks for the absent exponent, 24 in all.
      detail::append_general(out, 24, 15, 3, std::get<double>(v));
    }
  }
}

std::string list_text(std::initializer_list<ListValue> values) {
  std::string out;
  append_list(out, values.begin(), values.size());
  return out;
}

void write_list(RecordSink& sink, std::initializer_list<ListValue> values) {
  append_list(sink.append_buffer(), values.begin(), values.size());
  // Has to follow the direct append, as it cuts or flushes the sink's buffer.
  sink.appended();
  sink.end_record();
}

}  // namespace textio
