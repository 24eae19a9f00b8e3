// "parametres.txt": the kind of computation that produced a text coefficient file
// and, for a diffraction run, the incident wave.
#pragma once

#include <cstdint>
#include <string>

#include "textio/records.h"
#include "viewer/mode/mode_records.h"

namespace viewer {

inline constexpr std::string_view kRunParameterFileName = "parametres.txt";

// Looks for trim(data_folder) + "parametres.txt" and reads it; returns the operation
// kind, 1 when the file is absent, its first line unreadable, not an integer or 0.
// Kinds 2 and 4 fill mode.incidence (angles in radians) and kind 2 the wavelength.
// Failures after the first line throw textio::Failure (channel 14).
std::int32_t read_run_parameters(const std::string& data_folder, ModeData& mode);

// The same on an open source.
std::int32_t read_run_parameters(textio::RecordSource& file, ModeData& mode);

}  // namespace viewer
