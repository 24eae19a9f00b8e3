// The position file reader on arbitrary text.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "textio/records.h"
#include "viewer/mode/position_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    viewer::read_position_file(fuzz::write_input_file(data, size));
  } catch (const textio::Failure&) {
  }
  return 0;
}
