// Building the failure records (internal to the library).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "textio/free_form.h"

namespace bspline::detail {

// One free-form output record holding the values.
inline std::string record(std::initializer_list<textio::ListValue> values) {
  return textio::list_text(values);
}

// One free-form record holding count doubles, as one write of the whole array.
std::string doubles_record(const double* values, int count);

[[noreturn]] void fail(std::vector<std::string> records);

}  // namespace bspline::detail
