// Fuzz inputs for readers that take a file: one temporary file per process,
// rewritten for every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Writes the input to the process's temporary file and returns its path.
const std::string& write_input_file(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
