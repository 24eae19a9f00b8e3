// The symmetry file reader on arbitrary text.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "textio/records.h"
#include "viewer/mode/structure_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  viewer::ModeSet m;
  try {
    viewer::read_symmetry_records(fuzz::write_input_file(data, size), m);
  } catch (const textio::Failure&) {
  }
  return 0;
}
