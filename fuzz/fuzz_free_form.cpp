// Free-form reading on arbitrary text, from an in-memory text and from a file, with
// targets of every kind.
#include <complex>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "textio/free_form.h"
#include "textio/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int32_t i = 0;
  bool l = false;
  double d = 0.0;
  std::complex<double> z;
  std::string t;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    // The targets are one of each kind, so a single list exercises every conversion.
    textio::read_list(text, {&i, &d, &z, textio::TextTarget{&t, 256}, &l});
  } catch (const textio::Failure&) {
  }
  // A try block of its own, so that a Failure on the in-memory text does not skip the file
  // reading.
  try {
    textio::RecordSource file = textio::RecordSource::open_file(fuzz::write_input_file(data, size),
                                                                textio::kChannelStructure);
    // At most 128 reads, alternating two target lists on one source; the first Failure ends the
    // loop early.
    for (int n = 0; n < 64; ++n) {
      textio::read_list(file, {&i, &d});
      textio::read_list(file, {&z, textio::TextTarget{&t, 8}, &l});
    }
  } catch (const textio::Failure&) {
  }
  return 0;
}
