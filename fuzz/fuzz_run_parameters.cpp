// The parameter file reader on arbitrary text.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "textio/records.h"
#include "viewer/mode/run_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::write_input_file(data, size);
  viewer::ModeData mode;
  try {
    textio::RecordSource file = textio::RecordSource::open_file(path, 14);
    viewer::read_run_parameters(file, mode);
  } catch (const textio::Failure&) {
  }
  return 0;
}
