// The position file: symmetry order, expansion orders, media, radii and the cylinders
// of the class sector, one free-form statement each (channel 10).
#pragma once

#include <cstdint>
#include <string>

#include "viewer/mode/mode_records.h"

namespace viewer {

// What a position file holds, read apart from the loaded mode so that a failed read
// leaves the mode as it was.
struct PositionFileData {
  std::int32_t symmetry_order = 0;
  std::int32_t order = 0;
  std::int32_t gorder = 0;
  Complex matrix_index{0.0, 0.0};
  Complex jacket_index{0.0, 0.0};
  CladdingRecord cladding;
  CylinderInputList list;  // count as the file gives it; items as read
};

// Reads the file and applies the media-equal radius rule. Throws textio::Failure
// (channel 10): "file not found", "end-of-file during read" for a file shorter than
// its cylinder count, "input conversion error" for a malformed value, and one naming
// an outer radius that gives no view box (not a number, infinite, too large for a
// float, zero or negative).
PositionFileData read_position_file(const std::string& path);

// Stores the data in the load's own structure and input list.
void store_position_data(const PositionFileData& data, FibreStructure& structure,
                         CylinderInputList& list);

}  // namespace viewer
