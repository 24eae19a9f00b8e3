// Text exports of the computed field grid, and the list of the expanded cylinders.
#pragma once

#include <string>

#include "viewer/mode/field_records.h"
#include "viewer/mode/mode_records.h"
#include "viewer/mode/view_box.h"

namespace viewer {

// Layout numbers of the tools dialog's format combo.
inline constexpr int kExportPartXyz = 1;
inline constexpr int kExportComplexXyz = 2;
inline constexpr int kExportPartMatrix = 3;
inline constexpr int kExportComplexMatrix = 4;
inline constexpr int kExportCoordinateMatrix = 5;
inline constexpr int kExportBitmap = 6;

// What the layouts read of the display selection.
struct ExportSelection {
  int field = 3;      // 1 E, 2 H, 3 S
  int component = 3;  // 1..8
  int part = 1;       // 1..5
  bool no_cladding = false;
  bool no_jacket = false;
};

// The file names a layout writes for a chosen name: the name itself, or the name with
// "_r" and "_i" (layout 4) or "_x" and "_y" (layout 5) appended, first file first.
std::pair<std::string, std::string> export_file_names(int layout, const std::string& chosen);

// Writes layout 1..5 of the grids (points placed by the given box) to the files named
// by export_file_names. Throws textio::Failure when a file cannot be written.
void write_field_export(int layout, const std::string& chosen, const FieldGridSet& grids,
                        const ViewBox& box, const ExportSelection& selection);

// The expanded cylinders as cylinder lines of a position file (code -1, flag 0), then
// the circle lines of the inner and outer radius where the media differ.
void write_position_list(const std::string& path, const FibreStructure& structure);

}  // namespace viewer
