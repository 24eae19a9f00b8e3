// The text coefficient file ("*b.dat", ".bcf"): a header before the position and
// symmetry files are read, an order prescan and the coefficients after the expansion.
#pragma once

#include <cstdint>
#include <string>

#include "textio/records.h"
#include "viewer/mode/loaded_mode.h"

namespace viewer {

// Lines 1-4: returns the position file name (line 1) and fills mode_class, n_eff
// and wavelength. A line 1 whose first non-blank character is "/" names a path of
// this machine: its first blank-delimited word is taken whole, where the free-form
// rules would end the statement at the slash.
std::string read_text_header(textio::RecordSource& file, ModeData& mode);

// With the file after line 4: takes M from |m| of line 9, then rewinds and leaves the
// file positioned at line 5.
void prescan_text_order(textio::RecordSource& file, FibreStructure& structure);

// From line 5 to the last o5 line, for the expanded table (members = member extent of
// the loaded class); the first o1 line's |m| resets N. The arrays grow with the values
// read, not with the orders claimed. file_bytes is the size of the file: orders it
// cannot hold fail with "input statement requires too much data" before any value
// is read.
void read_text_coefficients(textio::RecordSource& file, LoadedMode& m, std::int32_t members,
                            std::uint64_t file_bytes);

}  // namespace viewer
