// The hexagonal lattice that the cylinder centres sit on, for the Bloch view: pitch,
// orientation, lattice and reciprocal vectors, first Brillouin zone, k-window.
#pragma once

#include "viewer/mode/mode_records.h"

namespace viewer {

// Distance between the centres of cells (g1, m1) and (g2, m2); the centre
// coordinates are rounded to single precision first, as the solver stores them.
double cylinder_centre_distance(const CylinderTable& table, int g1, int m1, int g2, int m2);

// Rewrites every field of lattice. Returns false when the table defines no
// lattice: no cylinders, or a pitch that is not positive (a single cylinder on the
// axis, two groups at one centre). The pitch is then 0 and every vector, zone
// point and the k-window are 0, while cylinder_total still counts the cylinders;
// readers that divide by the pitch or the window must test for it.
bool compute_lattice_geometry(const CylinderTable& table, LatticeGeometry& lattice);

}  // namespace viewer
