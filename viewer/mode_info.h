// The main dialog's information fields of a loaded mode, and what the operation kind
// changes in both dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "resources/viewer_ids.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {

// The texts of the fields, as the dialog shows them.
std::string effective_index_text(Complex n_eff);
std::string symmetry_class_text(std::int32_t symmetry_order);
std::string mode_class_text(std::int32_t mode_class, std::int32_t symmetry_order);
// 2 radius / pitch of the first cell; "NA" for a structure without cylinders or a
// zero pitch.
std::string diameter_pitch_text(const CylinderTable& table, double pitch);
// The operation's name, or empty for a kind without one.
std::string_view operation_name(std::int32_t kind);

// Writes 1046, 1052, 1047, 1045, 1044, 1048 and 1049 in this order.
void write_information_fields(ViewerState& state);

// 1050 and the enabling of the tools dialog's loss group.
void apply_operation_kind(ViewerState& state, std::int32_t kind);

}  // namespace viewer
