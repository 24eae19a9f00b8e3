// The B-spline interpolation library: not-a-knot knots, tensor-product interpolation
// in one, two and three variables, and evaluation at points and on grids. Indices in
// the documentation count from 1; arrays are column-major, x index fastest.
#pragma once

#include "bspline/basis.h"
#include "bspline/evaluate.h"
#include "bspline/failure.h"
#include "bspline/grid.h"
#include "bspline/interpolate.h"
#include "bspline/knots.h"
#include "bspline/value_grid.h"
