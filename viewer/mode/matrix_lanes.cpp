/*
 * Packs the matrix coefficients a1 of the cylinders into groups of kLanes and prepares the Hankel
 * tables that go with them. The coefficients are first checked against the structure; on a
 * mismatch the lanes stay empty. Tabulation comes after the layout, for the same structure, since
 * it reads the centres by visiting position.
 */
#include "viewer/mode/matrix_lanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "viewer/mode/synthesis.h"

namespace viewer {

bool coefficients_match(const FibreStructure& st, const ExpansionCoefficients& co) {
  const CylinderTable& t = st.cylinders;
  const std::size_t cyl = std::size_t(4 * st.order + 2);
  const std::size_t cen = std::size_t(4 * st.gorder + 2);
  if (st.order < 0 || st.gorder < 0 || !co.present) return false;
  // Without cylinders a1 and a2 go untested, but the six centre arrays must still be long enough.
  if (t.group_count > 0) {
    if (co.groups != t.group_count || co.members < t.member_extent ||
        co.cylinder_terms != int(cyl) ||
        t.cells.size() < std::size_t(t.group_count) * t.member_extent)
      return false;
    // Widened before multiplying, so the product is not formed in int. With order 2, 3 groups and
    // 6 members, each array needs 3 * 6 * 10 = 180 values.
    const std::size_t need = std::size_t(co.groups) * co.members * cyl;
    if (co.a1.size() < need || co.a2.size() < need) return false;
  }
  for (const auto* o : {&co.o1, &co.o2, &co.o3, &co.o4, &co.o5, &co.o6})
    if (o->size() < cen) return false;
  return true;
}

void lay_out_matrix_lanes(MatrixLanes& lanes, const FibreStructure& st,
                          const ExpansionCoefficients& co) {
  lanes.order = st.order;
  lanes.cylinders = 0;
  lanes.centre_x.clear();
  lanes.centre_y.clear();
  lanes.coefficients.clear();
  lanes.zero_coefficients.clear();
  lanes.radial = RadialHankel{};
  if (!coefficients_match(st, co)) return;
  const int m = st.order;
  const std::size_t terms = std::size_t(4 * m + 2);
  for (int g = 1; g <= st.cylinders.group_count; ++g) {
    const int members = members_in_group(st.cylinders, g);
    for (int j = 1; j <= members; ++j) {
      const Cylinder& c = st.cylinders.cell(g, j);
      const int lane = lanes.cylinders % kLanes;
      // A new group starts zeroed, which leaves unused lanes at zero. The resize can move the
      // storage, so the group pointer is taken again for each cylinder. With order 2 the sixth
      // cylinder goes to lane 1 of the group starting at 20 - 10 = 10.
      if (lane == 0) lanes.coefficients.resize(lanes.coefficients.size() + terms, LaneComplex{});
      LaneComplex* group = lanes.coefficients.data() + lanes.coefficients.size() - terms;
      bool zero = true;
      for (std::size_t t = 0; t < terms; ++t) {
        const Complex v = co.at(co.a1, g, j, int(t) + 1);
        group[t].re.v[lane] = v.real();
        group[t].im.v[lane] = v.imag();
        zero = zero && v == Complex(0.0, 0.0);
      }
      lanes.zero_coefficients.push_back(zero);
      lanes.centre_x.push_back(c.rho * std::cos(c.phi));
      lanes.centre_y.push_back(c.rho * std::sin(c.phi));
      ++lanes.cylinders;
    }
  }
}

void tabulate_cylinder_waves(MatrixLanes& lanes, const FibreStructure& st, const ModeData& mode,
                             const ViewBox& box) {
  lanes.radial = RadialHankel{};
  if (lanes.cylinders == 0) return;
  double smallest = std::numeric_limits<double>::infinity(), farthest = 0.0;
  // Runs in step with the layout's loops, so c finds the centre of cell (g, j).
  int c = 0;
  for (int g = 1; g <= st.cylinders.group_count; ++g) {
    const int members = members_in_group(st.cylinders, g);
    for (int j = 1; j <= members; ++j, ++c) {
      smallest = std::min(smallest, st.cylinders.cell(g, j).radius);
      // Distance from a centre is convex, so its maximum over the box lies at a corner.
      for (double x : {double(box.xmin), double(box.xmax)})
        for (double y : {double(box.ymin), double(box.ymax)})
          farthest = std::max(farthest, std::hypot(x - lanes.centre_x[std::size_t(c)],
                                                   y - lanes.centre_y[std::size_t(c)]));
    }
  }
  // The grid's points lie in the box up to the rounding of their polar form.
  tabulate_radial_hankel(lanes.radial, transverse_wavenumber(mode.k0, st.matrix_index, mode.beta),
                         st.order + 1, 0.5 * smallest, farthest * (1.0 + 1e-9));
}

}  // namespace viewer
