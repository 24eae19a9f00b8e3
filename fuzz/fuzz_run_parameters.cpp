// The parameter file reader on arbitrary text.
#include <cstddef>
#include <cstdint>

#include <string>
#include "textio/records.h"
#include "viewer/mode/run_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built anew for each input, so values read from one do not carry over to the next.
  viewer::ModeData mode;
  try {
    textio::RecordSource file = textio::RecordSource::from_file_data(
        std::string(reinterpret_cast<const char*>(data), size), 14, "input");
    viewer::read_run_parameters(file, mode);
  } catch (const textio::Failure&) {
  }
  return 0;
}
