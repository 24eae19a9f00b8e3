/*
 * Turns a click on the loss button into a loss figure. The handler checks that the viewer is idle
 * and has a mode and grids, reads the radius and the number of points, and samples the outward
 * flux around the circle. It then divides that by the axial flux that the existing grids give
 * inside the same radius. Both results go to the dialog as text, and progress is shown through the
 * main dialog while the points are computed.
 */
#include "viewer/loss_tool.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "viewer/flux_integrals.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/parallel_rows.h"
#include "viewer/mode/synthesis.h"
#include "viewer/tool_callbacks.h"
#include "viewer/tool_support.h"

namespace viewer {

double radial_power_flux(const ViewerState& state, double radius, int n, int threads,
                         const std::function<void(int)>& before_point) {
  // Must come first: the thread clamp below needs an upper bound of at least 1, and the angle and
  // the final step divide by n.
  if (n < 1) return 0.0;
  const SynthesisInputs in =
      synthesis_inputs(state.loaded, state.settings.ignore_cladding, state.bessel_log.get());
  std::vector<double> outward(std::size_t(n), 0.0);
  // Each k is written by the one thread that took it. The progress stays on the
  // calling thread, which alone may touch the dialogs' windows: point k is announced
  // once the points before it are done.
  if (before_point) before_point(1);
  parallel_rows(
      state.run.seams, n, std::clamp(threads, 1, n),
      [&](int row) {
        PointField e, h, s;
        const int k = row + 1;
        const double theta = double(k) / n * 2.0 * std::numbers::pi;
        synthesize_fields_at_point(in, e, h, s, radius, theta, false);
        // Projects the x and y parts on the outward normal (cos theta, sin theta), so flow along
        // the circle adds nothing.
        outward[std::size_t(k - 1)] = s[0].real() * std::cos(theta) + s[1].real() * std::sin(theta);
      },
      [&](int row) {
        // Rows count from 0 and points from 1, so finishing row 0 announces point 2. With n = 11,
        // row 10 would announce point 12, which the test drops.
        if (before_point && row + 2 <= n) before_point(row + 2);
      });
  // Summed in the order of k, so the result does not depend on the thread count.
  double sum = 0.0;
  for (double v : outward) sum += v;
  // Each sample stands for an arc of radius * 2 pi / n, so this is the mean outward flux times the
  // circumference.
  return sum * radius * 2.0 * std::numbers::pi / n;
}

void on_compute_loss(ViewerState& state, platform::Dialog& dialog, int, int kind) {
  if (kind != platform::kKindClick || !state.dialogs || refuse_while_busy(state)) return;
  if (refuse_without_mode(state) || refuse_without_grids(state)) return;
  double radius = state.tools.loss_radius;
  std::int32_t n = 0;
  if (!read_double_edit(state, dialog, tools_ids::kLossRadius, "radius:", radius) ||
      !read_integer_edit(state, dialog, tools_ids::kLossPoints, "Number of points:", n))
    return;
  // Stored before the count is checked, so a refused count still keeps the new radius.
  state.tools.loss_radius = radius;
  if (n <= 10) {
    show_input_message(state, "Number of points must be greater than 10.",
                       "Please check Number of points.");
    return;
  }
  MainProgress progress{state};
  progress.start(n);
  // A radius of 0 asks for the default, 99% of the cladding's inner radius: 10 gives about 9.9. It
  // is stored, and shown in the edit at the end.
  if (state.tools.loss_radius == 0.0)
    state.tools.loss_radius = double(0.99f) * state.loaded.structure.cladding.inner_radius;
  radius = state.tools.loss_radius;

  const double p_rad =
      radial_power_flux(state, radius, n, default_grid_threads(), [&](int k) { progress.at(k); });
  const double p_z = integrate_flux_in_disk(state.grids, state.settings.view_box, radius);
  platform::DialogLayer& layer = *state.dialogs;
  // A zero axial flux would make both quotients meaningless, so the fields then say so instead.
  if (p_z != 0.0) {
    // The ratio is the power lost per unit length, and 10 / ln 10 turns it into decibels. A ratio
    // of 1e-9 shows as about 4.343.
    layer.set_text(dialog, tools_ids::kLossResult, free_form(p_rad * 10.0 / p_z / kLn10 * 1e9));
    // Power decays at twice the rate of the field amplitude, hence the 2 beside k0.
    layer.set_text(dialog, tools_ids::kLossImNeff,
                   free_form(p_rad / p_z / (2.0 * state.loaded.mode.k0)));
  } else {
    layer.set_text(dialog, tools_ids::kLossResult, kNotAvailable);
    layer.set_text(dialog, tools_ids::kLossImNeff, kNotAvailable);
  }
  progress.finish(n, "Done");
  layer.set_text(dialog, tools_ids::kLossRadius, free_form(radius));
}

}  // namespace viewer
