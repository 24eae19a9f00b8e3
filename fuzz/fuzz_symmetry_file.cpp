// The symmetry file reader on arbitrary text.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "textio/records.h"
#include "viewer/mode/symmetry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    viewer::read_symmetry_table(fuzz::write_input_file(data, size), "");
  } catch (const textio::Failure&) {
  }
  return 0;
}
