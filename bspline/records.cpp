#include "bspline/records.h"

#include "bspline/failure.h"

namespace bspline::detail {

// Numbers are fixed fields with no separator between them, so one field per value
// joined gives the record of one write holding them all.
std::string doubles_record(const double* values, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += textio::list_text({values[i]});
  return text;
}

void fail(std::vector<std::string> records) {
  throw Failure(std::move(records));
}

}  // namespace bspline::detail
