// The cylinders' outgoing waves in the matrix, laid out for the lane sums: the
// coefficients of kLanes cylinders side by side, in the order the synthesis visits the
// cylinders (groups 1.., members 1..members_in_group), and each cylinder's centre.
#pragma once

#include <vector>

#include "viewer/mode/lane_sums.h"
#include "viewer/mode/mode_records.h"
#include "viewer/mode/radial_hankel.h"
#include "viewer/mode/view_box.h"

namespace viewer {

struct MatrixLanes {
  int order = -1;     // M of the structure laid out
  int cylinders = 0;  // cylinders visited
  // (rho cos phi, rho sin phi) of each cylinder.
  std::vector<double> centre_x, centre_y;
  // Per group of kLanes cylinders: E_z orders -M..M, then H_z orders -M..M; lanes past
  // the last cylinder hold zeros.
  std::vector<LaneComplex> coefficients;
  // Per cylinder: all its coefficients are 0.
  std::vector<char> zero_coefficients;
  // The cylinders' Hankel tables H(1)_0..M+1 (kt_matrix rho) for the distances a run
  // meets; none when made by lay_out_matrix_lanes alone.
  RadialHankel radial;
  int groups() const { return (cylinders + kLanes - 1) / kLanes; }
};

// The arrays were allocated for the structure they are read with; a load stopped
// half-way may leave them for another one.
bool coefficients_match(const FibreStructure& st, const ExpansionCoefficients& co);

// Lays out a1 of the structure's cylinders; nothing (no cylinders) when the
// coefficients do not match the structure.
void lay_out_matrix_lanes(MatrixLanes& lanes, const FibreStructure& st,
                          const ExpansionCoefficients& co);

// Tabulates lanes.radial for the points of a grid run over `box`: distances from half
// the smallest cylinder radius to the farthest corner of the box, about any cylinder.
// A point nearer to a centre takes the library's table.
void tabulate_cylinder_waves(MatrixLanes& lanes, const FibreStructure& st, const ModeData& mode,
                             const ViewBox& box);

}  // namespace viewer
