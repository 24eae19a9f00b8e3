/*
 * Derives a hexagonal lattice from the expanded cylinder table. The smallest distance between
 * cylinders of different groups becomes the pitch, and the angle of a group leader one pitch from
 * the axis gives the orientation t. The lattice vectors, reciprocal vectors, zone points and
 * k-window all follow from these two numbers.
 */
#include "viewer/mode/lattice_geometry.h"

#include <array>
#include <cmath>

namespace viewer {

namespace {

// Also marks that no pair has been compared: a pitch still equal to this value after the search
// selects the fallback.
constexpr double kInitialPitch = 1e10;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kNeighbourTolerance = 0.001;
constexpr double kPiOver3 = 1.0471975511965976;
constexpr double kFivePiOver6 = 2.6179938779914944;
constexpr double kPiOver2 = 1.5707963267948966;
constexpr double kFourPiSqrt3 = 21.765592370810612;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kFourPi = 12.566370614359172;
constexpr double kEightPi = 25.132741228718345;
// Turns of 60, 120, 180, 240 and 300 degrees for zone corners 2..6.
constexpr std::array<double, 5> kZoneTurns = {1.0471975511965976, 2.0943951023931953,
                                              3.141592653589793, 4.1887902047863905,
                                              5.235987755982988};

using Point = std::array<double, 2>;

// The six points p, then p turned counter-clockwise by 60, ..., 300 degrees.
std::array<Point, 6> hexagon(const Point& p) {
  std::array<Point, 6> out{};
  out[0] = p;
  for (std::size_t k = 0; k < kZoneTurns.size(); ++k) {
    const double c = std::cos(kZoneTurns[k]);
    const double s = std::sin(kZoneTurns[k]);
    out[k + 1] = {p[0] * c - p[1] * s, p[0] * s + p[1] * c};
  }
  return out;
}

}  // namespace

double cylinder_centre_distance(const CylinderTable& table, int g1, int m1, int g2, int m2) {
  const Cylinder& a = table.cell(g1, m1);
  const Cylinder& b = table.cell(g2, m2);
  const double x1 = float(a.rho * std::cos(a.phi));
  const double y1 = float(a.rho * std::sin(a.phi));
  const double x2 = float(b.rho * std::cos(b.phi));
  const double y2 = float(b.rho * std::sin(b.phi));
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

bool compute_lattice_geometry(const CylinderTable& table, LatticeGeometry& lattice) {
  // Filled separately, so the failing return hands back default values plus the cylinder total and
  // no leftovers from an earlier lattice.
  LatticeGeometry out;
  const int groups = walkable_group_count(table);

  // Members of one group are never compared with each other.
  double pitch = kInitialPitch;
  double total = 0.0;
  for (int g1 = 1; g1 <= groups; ++g1) {
    const int members_1 = members_in_group(table, g1);
    for (int m1 = 1; m1 <= members_1; ++m1) {
      total += 1.0;
      for (int g2 = g1 + 1; g2 <= groups; ++g2) {
        const int members_2 = members_in_group(table, g2);
        for (int m2 = 1; m2 <= members_2; ++m2) {
          const double d = cylinder_centre_distance(table, g1, m1, g2, m2);
          if (d <= pitch) pitch = d;
        }
      }
    }
  }
  out.cylinder_total = total;
  // A single group has no pair to compare, so the distance of its first cylinder from the axis
  // serves as the pitch; with no groups it becomes 0 and is refused below.
  if (pitch == kInitialPitch) pitch = groups > 0 ? table.cell(1, 1).rho : 0.0;
  // Written as a negation so that NaN is refused too.
  if (!(pitch > 0.0) || !std::isfinite(pitch)) {
    lattice = out;
    return false;
  }
  out.pitch = pitch;

  // The first member nearest in angle among those one pitch from the axis; an
  // earlier group wins a tie.
  double t = kTwoPi;
  // Without a match t stays at 2 pi, which is the direction of the x axis.
  for (int g = 1; g <= groups; ++g) {
    const Cylinder& leader = table.cell(g, 1);
    if (std::abs(leader.rho - pitch) / pitch < kNeighbourTolerance && leader.phi < t) {
      t = leader.phi;
    }
  }

  out.lattice_vec_1 = {pitch * std::cos(t), pitch * std::sin(t)};
  out.lattice_vec_2 = {pitch * std::cos(t + kPiOver3), pitch * std::sin(t + kPiOver3)};

  const double p3 = pitch * 3;
  // The length 4 pi / (sqrt(3) pitch) makes recip_vec_2 times lattice_vec_2 equal 2 pi and
  // recip_vec_1 times lattice_vec_1 equal -2 pi; the mixed products are 0.
  const double l = kFourPiSqrt3 / p3;
  out.recip_vec_1 = {l * std::cos(t + kFivePiOver6), l * std::sin(t + kFivePiOver6)};
  out.recip_vec_2 = {l * std::cos(t + kPiOver2), l * std::sin(t + kPiOver2)};

  const double a = kTwoPi / p3;
  const double cos_t = std::cos(t);
  const double sin_t = std::sin(t);
  // This is the corner at angle t + 120 degrees and distance 2a = 4 pi / (3 pitch), written
  // without the angle sum.
  const Point z1 = {-(sin_t * a * kSqrt3 + a * cos_t), cos_t * (a * kSqrt3) - sin_t * a};
  out.zone_vertices = hexagon(z1);
  // Corner 6 is z1 turned by 300 degrees, so it is z1's neighbour at t + 60 degrees; their
  // midpoint is half of recip_vec_2.
  const Point& z6 = out.zone_vertices[5];
  out.zone_edge_midpoints = hexagon({(z6[0] + z1[0]) * 0.5, (z6[1] + z1[1]) * 0.5});

  // The window runs from minus to plus the corner distance: for pitch 1 it starts at about -4.189
  // and spans 8.378.
  out.k_offset = float(-(kFourPi / p3));
  out.k_span = float(kEightPi / p3);
  lattice = out;
  return true;
}

}  // namespace viewer
