// Free-form reading of arbitrary bytes: every outcome is values or a textio::Failure,
// never a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "textio/fixed_form.h"
#include "textio/free_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  textio::RecordSource src = textio::RecordSource::from_file_data(text, 10, "fuzz");
  std::int32_t i = 0;
  double d = 0;
  std::complex<double> z;
  bool l = false;
  std::string s;
  try {
    for (int k = 0; k < 1000; ++k)
      textio::read_list(src, {&i, &d, &z, &l, textio::TextTarget{&s, 16}});
  } catch (const textio::Failure&) {
  }
  try {
    textio::format_fields(text, {d, i, std::string_view(s)});
  } catch (const std::exception&) {
  }
  return 0;
}
