/*
 * Turns the records of a loaded mode into the texts of the main dialog and switches the loss
 * controls of the tools dialog. The text functions depend only on their arguments;
 * write_information_fields feeds them from the loaded mode and so must run after a load has stored
 * it. The operation kind is not read from that mode: apply_operation_kind gets it as an argument.
 */
#include "viewer/mode_info.h"

#include <array>
#include <cmath>

#include "textio/fixed_form.h"
#include "textio/free_form.h"

namespace viewer {
namespace {

// The loss group of the tools dialog: "Loss", "Number of points:", "radius:",
// "Loss:", "Im(n_eff):", the two edits and "Compute !".
constexpr std::array<int, 8> kLossGroup = {tools_ids::kLossGroup,       tools_ids::kLossPointsLabel,
                                           tools_ids::kLossRadiusLabel, tools_ids::kLossLabel,
                                           tools_ids::kLossImNeffLabel, tools_ids::kLossPoints,
                                           tools_ids::kLossRadius,      tools_ids::kLossCompute};

}  // namespace

// F15.13 leaves one column before the decimal point, so 1.445 gives 1.4450000000000; ES11.5 is
// filled by a value such as 1.23457E-08.
std::string effective_index_text(Complex n_eff) {
  return textio::format_fields("('(',F15.13,',',ES11.5,')')", {n_eff.real(), n_eff.imag()});
}

// 0 stands for a structure without symmetry; 6 gives "C6v", as I1 has room for one digit.
std::string symmetry_class_text(std::int32_t symmetry_order) {
  if (symmetry_order == 0) return "No symmetries";
  return textio::format_fields("('C',I1,'v')", {symmetry_order});
}

std::string mode_class_text(std::int32_t mode_class, std::int32_t symmetry_order) {
  if (symmetry_order == 0) return "NA";
  return textio::list_text({mode_class});
}

std::string diameter_pitch_text(const CylinderTable& table, double pitch) {
  // These tests come before cell(1, 1) is read, since an empty table has no such cell. A radius of
  // 1.2 with a pitch of 4.8 gives 0.5.
  if (table.group_count < 1 || table.member_extent < 1 || pitch == 0.0) return "NA";
  const double ratio = 2.0 * table.cell(1, 1).radius / pitch;
  // A tiny pitch can still overflow the quotient, and a NaN radius or pitch passes the tests
  // above.
  if (!std::isfinite(ratio)) return "NA";
  return textio::list_text({ratio});
}

std::string_view operation_name(std::int32_t kind) {
  switch (kind) {
    case 0:
      return "Not available";
    case 1:
      return "Mode seeking";
    case 2:
    case 4:
      return "Diffraction";
    case 3:
      return "Dispersion";
    default:
      // The empty name tells apply_operation_kind to leave the operation field as it stands.
      return {};
  }
}

void write_information_fields(ViewerState& state) {
  if (!state.dialogs || !state.dlg_main) return;
  platform::DialogLayer& layer = *state.dialogs;
  platform::Dialog& d = *state.dlg_main;
  const FibreStructure& s = state.loaded.structure;
  layer.set_text(d, main_ids::kEffectiveIndex, effective_index_text(state.loaded.mode.n_eff));
  layer.set_text(d, main_ids::kDiameterPitch,
                 diameter_pitch_text(s.cylinders, state.loaded.lattice.pitch));
  layer.set_text(d, main_ids::kWavelength, textio::list_text({state.loaded.mode.wavelength}));
  layer.set_text(d, main_ids::kModeClass,
                 mode_class_text(state.loaded.mode.mode_class, s.symmetry_order));
  layer.set_text(d, main_ids::kSymmetryClass, symmetry_class_text(s.symmetry_order));
  layer.set_text(d, main_ids::kOrder, textio::list_text({s.order}));
  layer.set_text(d, main_ids::kGorder, textio::list_text({s.gorder}));
}

void apply_operation_kind(ViewerState& state, std::int32_t kind) {
  if (!state.dialogs) return;
  const std::string_view name = operation_name(kind);
  if (!name.empty() && state.dlg_main)
    state.dialogs->set_text(*state.dlg_main, main_ids::kOperation, textio::list_text({name}));
  const bool seeking = kind == 1;
  const bool diffraction = kind == 2 || kind == 4;
  // Kind 1 enables the loss group, 2 and 4 disable it, and every other kind leaves it as it was.
  if ((seeking || diffraction) && state.dlg_tools)
    for (int id : kLossGroup)
      state.dialogs->set_logical(*state.dlg_tools, id, seeking, platform::kIndexEnabled);
}

}  // namespace viewer
