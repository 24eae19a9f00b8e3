// The layout of the Taylor grids in taylor_coefficients.h (scripts/taylor_fit.py).
#pragma once

namespace amos::detail {

inline constexpr double kTaylorStep = 0.5;  // side of a square
inline constexpr int kTaylorDegree = 16;
inline constexpr int kTaylorTerms = kTaylorDegree + 2;  // f_1 = -f_0' takes one more

// Squares of side kTaylorStep from (left, 0), columns to the right and rows upward;
// square[row * columns + column] is the row of re and im that holds the coefficients
// about the square's centre, or -1 where the grid has none. The squares of row 0 right
// of z = 0 also serve down to Im z = -below.
struct TaylorGrid {
  double left;
  int columns, rows;
  double below;
  const short* square;
  const double (*re)[kTaylorTerms];
  const double (*im)[kTaylorTerms];
};

}  // namespace amos::detail
