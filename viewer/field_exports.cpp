/*
 * Writes the computed field grid as text in one of five layouts, and the expanded cylinders as a
 * position list. The grid holds no coordinates, so they are worked out from the view box that is
 * passed in, which must be the one that belongs to the grid. In each layout i is the outer loop
 * and j the inner one, so a matrix line holds one i. The resolution is taken as given, so the
 * caller must have checked that the grids match it.
 */
#include "viewer/field_exports.h"

#include <cmath>

#include "textio/fixed_form.h"
#include "textio/free_form.h"
#include "textio/records.h"
#include "viewer/colour_map.h"

namespace viewer {
namespace {

// The selected part, zero where a mask hides the point.
double masked_part(const FieldGridSet& grids, const ExportSelection& sel, int i, int j) {
  // The region code is the real part of component 8 of the E grid, whichever field is exported. A
  // hidden point gives 0 in place of the displayed part, so the log part shows 0 there too.
  const double code = grids.e_grid.at(i, j, 8).real();
  if ((sel.no_cladding && code == 2.0) || (sel.no_jacket && code == 1.0)) return 0.0;
  return displayed_part(field_grid(grids, sel.field).at(i, j, sel.component), sel.part);
}

// Indices run from 1 to n, and n must be at least 2 because the spacing divides by n - 1. With n =
// 5, xmin = -4 and width 8, x(2) = 1/4 * 8 - 4 = -2, and x(5) = 4.
struct GridPlacement {
  double xmin, width, ymin, height;
  int n;
  double x(int i) const { return double(i - 1) / (n - 1) * width + xmin; }
  double y(int j) const { return double(j - 1) / (n - 1) * height + ymin; }
};

GridPlacement placement(const FieldGridSet& grids, const ViewBox& box) {
  return {box.xmin, double(box.xmax) - box.xmin, box.ymin, double(box.ymax) - box.ymin,
          grids.computed_resolution};
}

// N lines of N fields ('  ', E15.8), each line ended by an empty free-form record.
template <typename Value>
void write_matrix(textio::RecordSink& sink, int n, Value value) {
  for (int i = 1; i <= n; ++i) {
    // The $ keeps the record open so that the next field joins the same line; without the empty
    // record after the loop, the rows would run together.
    for (int j = 1; j <= n; ++j) textio::write_fields(sink, "('  ',E15.8,$)", {value(i, j)});
    textio::write_list(sink, {});
  }
}

}  // namespace

std::pair<std::string, std::string> export_file_names(int layout, const std::string& chosen) {
  if (layout == kExportComplexMatrix) return {chosen + "_r", chosen + "_i"};
  if (layout == kExportCoordinateMatrix) return {chosen + "_x", chosen + "_y"};
  return {chosen, {}};
}

void write_field_export(int layout, const std::string& chosen, const FieldGridSet& grids,
                        const ViewBox& box, const ExportSelection& sel) {
  const GridPlacement at = placement(grids, box);
  const int n = grids.computed_resolution;
  const FieldGrid& f = field_grid(grids, sel.field);
  const auto [first, second] = export_file_names(layout, chosen);
  if (layout == kExportComplexMatrix || layout == kExportCoordinateMatrix) {
    // Both files are created before either is filled, so a second file that cannot be created
    // throws before the first receives any numbers.
    textio::RecordSink one = textio::RecordSink::create_file(first, textio::kChannelExportSecond);
    textio::RecordSink two = textio::RecordSink::create_file(second, textio::kChannelExport);
    if (layout == kExportComplexMatrix) {
      // The complex layouts write the stored values as they are: the masks and the selected part
      // have no effect on them.
      write_matrix(one, n, [&](int i, int j) { return f.at(i, j, sel.component).real(); });
      write_matrix(two, n, [&](int i, int j) { return f.at(i, j, sel.component).imag(); });
    } else {
      // x depends on i alone, so each line repeats one number; y depends on j alone, so all lines
      // of the second file are equal.
      write_matrix(one, n, [&](int i, int) { return at.x(i); });
      write_matrix(two, n, [&](int, int j) { return at.y(j); });
    }
    one.close();
    two.close();
    return;
  }
  textio::RecordSink sink = textio::RecordSink::create_file(first, textio::kChannelExport);
  switch (layout) {
    case kExportPartXyz:
      for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
          textio::write_list(sink, {at.x(i), at.y(j), masked_part(grids, sel, i, j)});
        }
      }
      break;
    case kExportComplexXyz:
      for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
          const std::complex<double> v = f.at(i, j, sel.component);
          textio::write_fields(sink, "(ES18.11,' ',ES18.11,' ',ES18.11,' ',ES18.11,' ')",
                               {at.x(i), at.y(j), v.real(), v.imag()});
        }
      }
      break;
    case kExportPartMatrix:
      write_matrix(sink, n, [&](int i, int j) { return masked_part(grids, sel, i, j); });
      break;
    default:
      break;
  }
  sink.close();
}

void write_position_list(const std::string& path, const FibreStructure& s) {
  textio::RecordSink sink = textio::RecordSink::create_file(path, textio::kChannelExport);
  const CylinderTable& t = s.cylinders;
  // Groups and members both count from 1, and each member gives one line, so symmetric copies are
  // written out singly.
  for (int g = 1, groups = walkable_group_count(t); g <= groups; ++g) {
    for (int m = 1; m <= members_in_group(t, g); ++m) {
      const Cylinder& c = t.cell(g, m);
      textio::write_fields(sink, "(E15.8,'  ',E15.8,'  ',E15.8,'  (',E15.8,',',E15.8,') -1 0')",
                           {c.rho, c.phi, c.radius, c.index.real(), c.index.imag()});
    }
  }
  const char* circle = "(E15.8,'  ',E15.8,'  ',E15.8)";
  // Exact comparison: a circle is written only where the index changes across it. The inner one
  // separates matrix and cladding, the outer one cladding and jacket, and both are centred on the
  // axis.
  if (s.cladding.cladding_index != s.matrix_index) {
    textio::write_fields(sink, circle, {0.0, 0.0, s.cladding.inner_radius});
  }
  if (s.cladding.cladding_index != s.jacket_index) {
    textio::write_fields(sink, circle, {0.0, 0.0, s.cladding.outer_radius});
  }
  sink.close();
}

}  // namespace viewer
