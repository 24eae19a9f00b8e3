// "Compute !" of the effective core area.
#include "textio/fixed_form.h"
#include "viewer/flux_integrals.h"
#include "viewer/tool_callbacks.h"
#include "viewer/tool_support.h"

namespace viewer {

void aeff_compute_clicked(ViewerState& state, platform::Dialog& dialog, int, int kind) {
  if (kind != platform::kKindClick || !state.dialogs || refuse_while_busy(state)) return;
  if (refuse_without_grids(state)) return;
  const int field = selected_item(state, dialog, tools_ids::kAeffField);
  const int component = selected_item(state, dialog, tools_ids::kAeffComponent);
  const bool normalise = is_ticked(state, dialog, tools_ids::kAeffPitch);
  // A selection outside the fields 1 to 3 and components 1 to 6 that effective_area takes ends the
  // click here, before the progress bar starts, so the earlier result text stays.
  if (field < 1 || field > 3 || component < 1 || component > 6) return;

  const int n = state.grids.computed_resolution;
  MainProgress progress{state};
  progress.start(n);
  const EffectiveArea a = effective_area(state.grids, state.settings.view_box, field, component,
                                         [&](int i) { progress.at(i); });
  const double pitch = state.loaded.lattice.pitch;
  std::string text;
  // The pitch matters only as a divisor, so a pitch of zero blocks the normalised figure but not
  // the plain area.
  if (!a.defined || (normalise && pitch == 0.0)) {
    text = kNotAvailable;
  } else if (normalise) {
    // The ratio is dimensionless, hence no unit: an area of 8 with a pitch of 2 gives 8 / (2 * 2)
    // = 2.00000000.
    text = textio::format_fields("(F15.8)", {a.area / (pitch * pitch)});
  } else {
    // An area: micrometres squared.
    text = textio::format_fields("(F15.8,' \u00b5m\u00b2')", {a.area});
  }
  state.dialogs->set_text(dialog, tools_ids::kAeffResult, text);
  progress.finish(n, "Done");
}

}  // namespace viewer
