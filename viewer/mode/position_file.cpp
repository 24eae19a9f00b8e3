#include "viewer/mode/position_file.h"

#include "textio/free_form.h"
#include "textio/records.h"
#include "viewer/mode/box_radius.h"

namespace viewer {
namespace {

// The media-equal rule: with one medium everywhere the file's radii mean nothing, so
// the cladding is moved just beyond the outermost cylinder.
void fit_radii_to_cylinders(PositionFileData& d) {
  const Complex nc = d.cladding.cladding_index;
  if (d.matrix_index != nc || d.jacket_index != nc) return;
  for (const Cylinder& c : d.list.items) {
    const double reach = c.rho + c.radius;
    if (d.cladding.inner_radius < reach) {
      d.cladding.inner_radius = reach;
      d.cladding.outer_radius = reach + 0.1;
    }
  }
}

}  // namespace

PositionFileData read_position_file(const std::string& path) {
  textio::RecordSource src = textio::RecordSource::open_file(path, textio::kChannelStructure);
  PositionFileData d;
  textio::read_list(src, {&d.symmetry_order});
  textio::read_list(src, {&d.list.count});
  textio::read_list(src, {&d.order});
  textio::read_list(src, {&d.gorder});
  textio::read_list(src, {&d.matrix_index});
  textio::read_list(src, {&d.jacket_index});
  textio::read_list(
      src, {&d.cladding.inner_radius, &d.cladding.outer_radius, &d.cladding.cladding_index});
  // One record reused for every line: a line cut short by a slash keeps the previous
  // line's values. Cylinders are pushed as read, so a count larger than the file
  // ends in "end-of-file during read" rather than in a huge allocation.
  Cylinder line;
  line.index = {0.0, 0.0};
  line.code = 0;
  line.colour = 0;
  for (std::int32_t i = 0; i < d.list.count; ++i) {
    textio::read_list(src,
                      {&line.rho, &line.phi, &line.radius, &line.index, &line.code, &line.flag});
    d.list.items.push_back(line);
  }
  fit_radii_to_cylinders(d);
  if (const std::string refusal = box_radius_refusal(d.cladding.outer_radius); !refusal.empty())
    throw textio::Failure(refusal, textio::kChannelStructure, path);
  return d;
}

void store_position_data(const PositionFileData& d, FibreStructure& s, CylinderInputList& list) {
  s.symmetry_order = d.symmetry_order;
  s.order = d.order;
  s.gorder = d.gorder;
  s.matrix_index = d.matrix_index;
  s.jacket_index = d.jacket_index;
  s.cladding.inner_radius = d.cladding.inner_radius;
  s.cladding.outer_radius = d.cladding.outer_radius;
  s.cladding.cladding_index = d.cladding.cladding_index;
  list = d.list;
}

}  // namespace viewer
