// Free-form reading of arbitrary bytes: every outcome is values or a textio::Failure,
// never a crash, a hang or an unbounded allocation. The same bytes are then taken as
// a layout, formatted once with a value of the right kind for every descriptor (so
// that each descriptor is reached whatever its place) and once with a fixed list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    const textio::Layout layout = textio::parse_layout(text);
    std::vector<textio::FieldValue> values;
    for (std::size_t k = 0; k < layout.count; ++k) {
      using Type = textio::LayoutItem::Type;
      switch (layout.items[k].type) {
        case Type::integer:
          values.emplace_back(i);
          break;
        case Type::fixed:
        case Type::exponent:
        case Type::scientific:
          values.emplace_back(d);
          break;
        case Type::text:
          values.emplace_back(std::string_view(s));
          break;
        default:
          break;
      }
    }
    std::string out;
    textio::append_fields(out, layout, values.data(), values.size());
  } catch (const std::exception&) {
  }
  try {
    textio::format_fields(text, {d, i, std::string_view(s)});
  } catch (const std::exception&) {
  }
  return 0;
}
