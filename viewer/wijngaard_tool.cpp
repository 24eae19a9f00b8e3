// The Wijngaard continuity test: how well the expansions on the two sides of a
// boundary agree, W = sum |F1 - F2| / sum |F2| over points of a circle on it.
#include <cmath>
#include <numbers>
#include <optional>

#include "textio/fixed_form.h"
#include "textio/records.h"
#include "viewer/map_render.h"
#include "viewer/mode/synthesis.h"
#include "viewer/tool_callbacks.h"
#include "viewer/tool_support.h"

namespace viewer {
namespace {

// One plus 100 machine epsilons of a double: multiplying a radius by it moves a point just outside
// that radius, for 1.0 by about 2.2e-14.
constexpr double kContinuityOffset = 1.0 + 100.0 * 2.2204460492503131e-16;

// Holds "Ignore Cladding" off for the sampling and gives it back however it ends.
class CladdingUsed {
 public:
  // Keeps a reference, so the flag must outlive the guard. Copying is ruled out because a second
  // destructor would write the old value back at another time.
  explicit CladdingUsed(std::atomic<bool>& flag) : flag_(flag), kept_(flag.load()) {
    flag_ = false;
  }
  ~CladdingUsed() { flag_ = kept_; }
  CladdingUsed(const CladdingUsed&) = delete;
  CladdingUsed& operator=(const CladdingUsed&) = delete;

 private:
  std::atomic<bool>& flag_;
  bool kept_;
};

struct Circle {
  double cx = 0.0, cy = 0.0, radius = 0.0;
};

// Boundary 1: the cylinder numbers from the edits, checked against the table; nothing
// when refused (the message has been shown).
std::optional<Circle> tested_cylinder(ViewerState& state, platform::Dialog& dialog,
                                      std::int32_t n) {
  std::int32_t g = 1, m = 1;
  if (!read_integer_edit(state, dialog, tools_ids::kWijngaardPrimary,
                         "Cylinder primary number :", g) ||
      !read_integer_edit(state, dialog, tools_ids::kWijngaardSecondary,
                         "Cylinder secondary number :", m))
    return std::nullopt;
  if (n <= 10) {
    show_input_message(state, "Number of points must be greater than 10.",
                       "Please check Number of points.");
    return std::nullopt;
  }
  CylinderTable& table = state.loaded.structure.cylinders;
  const int groups = walkable_group_count(table);
  const auto bound_text = [](int count) {
    // The free-form integer keeps its leading blanks; only trailing ones are dropped.
    return "Please enter a number between 1 and " +
           std::string(textio::trim_right(free_form(std::int32_t(count)))) + ".";
  };
  // Numbers count from 1. The group is checked before its members are counted, and with no
  // walkable groups every number is refused, so table.cell is reached only with a pair inside the
  // bounds.
  if (g < 1 || g > groups) {
    show_input_message(state, bound_text(groups), "Invalid primary cylinder number.");
    return std::nullopt;
  }
  const int members = members_in_group(table, g);
  if (m < 1 || m > members) {
    show_input_message(state, bound_text(members), "Invalid secondary cylinder number.");
    return std::nullopt;
  }
  // Reached only after all checks, so refused input keeps the earlier highlight. Clearing every
  // cell first leaves just the tested cylinder highlighted.
  for (Cylinder& c : table.cells) c.colour = kColourPlain;
  Cylinder& tested = table.cell(g, m);
  tested.colour = kColourHighlight;
  redraw_map(state);
  return Circle{tested.rho * std::cos(tested.phi), tested.rho * std::sin(tested.phi),
                tested.radius};
}

}  // namespace

void on_wijngaard_region(ViewerState& state, platform::Dialog& dialog, int, int kind) {
  if (kind != platform::kKindClick || !state.dialogs) return;
  // The position in this array gives the region number: 1 cylinder, 2 cladding, 3 jacket, 4
  // continuity. on_wijngaard_check compares with 1, 3 and 4, so the order must not change.
  const int radios[] = {tools_ids::kWijngaardCylinder, tools_ids::kWijngaardCladding,
                        tools_ids::kWijngaardJacket, tools_ids::kWijngaardContinuity};
  for (int k = 0; k < 4; ++k) {
    if (!is_ticked(state, dialog, radios[k])) continue;
    state.settings.wijngaard_region = k + 1;
    const bool cylinder = k == 0;
    state.dialogs->set_logical(dialog, tools_ids::kWijngaardSecondary, cylinder,
                               platform::kIndexEnabled);
    state.dialogs->set_logical(dialog, tools_ids::kWijngaardPrimary, cylinder,
                               platform::kIndexEnabled);
    return;
  }
}

void on_wijngaard_check(ViewerState& state, platform::Dialog& dialog, int, int kind) {
  if (kind != platform::kKindClick || !state.dialogs || refuse_while_busy(state)) return;
  if (refuse_without_mode(state)) return;
  const int component = selected_item(state, dialog, tools_ids::kWijngaardField);
  const int boundary = state.settings.wijngaard_region;
  std::int32_t n = 0;
  if (!read_integer_edit(state, dialog, tools_ids::kWijngaardPoints, "Number of points :", n))
    return;

  Circle circle;
  if (boundary == 1) {
    const auto c = tested_cylinder(state, dialog, n);
    if (!c) return;
    circle = *c;
  }

  // The trace file, when asked for.
  std::optional<textio::RecordSink> trace;
  // Asked for before any sampling, so that cancelling, or a file that cannot be created, ends the
  // test before the progress display starts.
  if (is_ticked(state, dialog, tools_ids::kWijngaardWriteTrace)) {
    platform::FileDialogRequest request;
    if (boundary == 1)
      request.filters = {{"Text File", "*.txt"}, {"Data File", "*.dat"}, {"All Files", "*.*"}};
    request.initial_name = state.tools.wijngaard_file_name;
    request.prompt_overwrite = true;
    const auto chosen = ask_save_name(state, request);
    if (!chosen) return;
    state.tools.wijngaard_file_name = *chosen;
    try {
      trace = textio::RecordSink::create_file(std::string(textio::trim_right(*chosen)),
                                              textio::kChannelExport);
    } catch (const textio::Failure& failure) {
      show_file_failure(state, failure);
      return;
    }
  }

  const SynthesisInputs in =
      synthesis_inputs(state.loaded, state.settings.ignore_cladding, state.bessel_log.get());
  const int slot = 3;  // E_z or H_z
  const double ra = state.loaded.structure.cladding.inner_radius;
  const double rb = state.loaded.structure.cladding.outer_radius;
  // Optional because a cylinder test leaves the setting alone, and declared at function level so
  // that the guard lasts through the whole loop.
  std::optional<CladdingUsed> cladding_used;
  if (boundary != 1) cladding_used.emplace(state.settings.ignore_cladding);

  MainProgress progress{state};
  progress.start(n);
  const textio::Layout line = textio::parse_layout("(E15.8,' ',E15.8,' ',E15.8,' ',E15.8)");
  PointField e, h, s;
  double sum_diff = 0.0, sum_f2 = 0.0;
  // Each call overwrites e, h and s. The component is returned by value, so computing the second
  // field does not change the first.
  const auto value = [&](double r, double theta, bool flag) {
    synthesize_fields_at_point(in, e, h, s, r, theta, flag);
    return component == 2 ? h[slot - 1] : e[slot - 1];
  };
  try {
    for (int k = 1; k <= n; ++k) {
      progress.at(k);
      // Runs from 2 pi / n to 2 pi, so the point at angle 0 is not counted twice; n = 100 gives
      // steps of about 0.0628. Converting k first avoids an integer division.
      const double theta = double(k) / n * 2.0 * std::numbers::pi;
      std::complex<double> f1, f2;
      if (boundary == 1) {
        const double x = circle.cx + circle.radius * std::cos(theta);
        const double y = circle.cy + circle.radius * std::sin(theta);
        // The point lies on a circle about the cylinder's axis, but the fields are asked for in
        // polar coordinates about the structure's centre.
        const double r = std::hypot(x, y), t = std::atan2(y, x);
        f1 = value(r, t, true);
        f2 = value(r, t, false);
      } else {
        // Regions 2 and 4 use the inner radius, 3 the outer. Region 4 compares two radii with the
        // same flag, the others one point with both flags.
        const double r = boundary == 3 ? rb : ra;
        f2 = value(r, theta, false);
        f1 = boundary == 4 ? value(ra * kContinuityOffset, theta, false) : value(r, theta, true);
      }
      // The difference is taken between complex values, so a phase error counts: f1 = 1 and f2 = i
      // have equal moduli, but d is about 1.414.
      const double a1 = std::abs(f1), a2 = std::abs(f2), d = std::abs(f1 - f2);
      if (trace) textio::write_fields(*trace, line, {theta, a1, a2, d});
      sum_diff += d;
      sum_f2 += a2;
    }
    // Closed inside the try, so that a failure on closing is reported too and the result edit is
    // left as it was.
    if (trace) trace->close();
  } catch (const textio::Failure& failure) {
    progress.finish(0, "");
    show_file_failure(state, failure);
    return;
  }
  // The divisor stays 0 when the loop has not run or F2 is zero at every point; the edit then
  // shows n/a in place of a quotient.
  state.dialogs->set_text(
      dialog, tools_ids::kWijngaardResult,
      sum_f2 != 0.0 ? free_form(sum_diff / sum_f2) : std::string(kNotAvailable));
  progress.finish(n, "Done");
}

}  // namespace viewer
