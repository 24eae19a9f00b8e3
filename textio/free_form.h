// Free-form (list-directed) reading and writing.
#pragma once

#include <complex>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "textio/records.h"

namespace textio {

// A fixed-length text destination: filled blank-padded or cut to length (a length
// beyond kMaxRecordLength gets no more than that many characters of the value).
struct TextTarget {
  std::string* value;
  std::size_t length = 256;
};

using ReadTarget = std::variant<std::int32_t*, bool*, double*, std::complex<double>*, TextTarget>;

// One free-form reading statement: starts at the next record, takes values across
// records until every target is filled (or a slash ends the statement), then drops
// the rest of its last record. Throws Failure (kEndOfFile, kInputConversion) with the
// source's channel and file name.
void read_list(RecordSource& source, std::initializer_list<ReadTarget> targets);

// The same for a list built at run time.
void read_list(RecordSource& source, const ReadTarget* targets, std::size_t count);

// The same on one in-memory text (a dialog edit, say); failures carry channel 0.
void read_list(std::string_view text, std::initializer_list<ReadTarget> targets);

using ListValue = std::variant<std::int32_t, float, double, std::string_view>;

// One free-form writing statement: exactly one record (integers I12, doubles 24
// characters with 15 digits, single reals 15 characters with 7 digits, texts with
// their leading blank).
void write_list(RecordSink& sink, std::initializer_list<ListValue> values);

// The record that write_list would write, without padding or line end.
std::string list_text(std::initializer_list<ListValue> values);

// Appends that record to out (no heap use once out has grown).
void append_list(std::string& out, const ListValue* values, std::size_t count);

}  // namespace textio
