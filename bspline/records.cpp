/*
 * Copies doubles into list items so that textio formats them as one record, and throws finished
 * records as a Failure.
 */
#include "bspline/records.h"

#include "bspline/failure.h"

namespace bspline::detail {

std::string doubles_record(const double* values, int count) {
  const std::vector<textio::ListValue> items(values, values + count);
  std::string text;
  textio::append_list(text, items.data(), items.size());
  return text;
}

void fail(std::vector<std::string> records) {
  throw Failure(std::move(records));
}

}  // namespace bspline::detail
