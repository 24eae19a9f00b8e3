// Point evaluation of splines of one, two and three variables and of their partial
// derivatives. Knots t(1..n+k) non-decreasing; a point x lies in interval i when
// t(i) <= x < t(i+1), so a point on an interior knot takes the piece to its right and
// a point on the last knot lies in no interval. Coefficients x index fastest, then y,
// then z. Derivative orders outside 0..k-1 give 0.0, after every test has run.
#pragma once

namespace bspline {

// Value (ider 0) or derivative of order ider of the one-variable spline at x, on the
// caller's interval left (kx <= left <= nx). Tests nothing; outside that interval it
// continues the interval's polynomial piece.
double dbs_eval_interval(int ider, double x, int kx, const double* xknot, int nx,
                         const double* coef, int left);

// s(x). Throws Failure on a decreasing knot pair or a point without an interval.
double dbsval(double x, int kx, const double* xknot, int nx, const double* coef);

// Derivative of order ider of s at x. Throws Failure as dbsval does.
double dbsder(int ider, double x, int kx, const double* xknot, int nx, const double* coef);

// s(x, y): what the viewer shows at a pixel (dbs2vl_grid gives the same values for a
// whole image). Throws Failure when x, then y, has no interval; tests the knot order
// only in the 2*ky y knots around y (as dbsval on that window), so decreasing knots
// elsewhere go unnoticed and then give the value on some interval whose knots bracket
// the point. Makes no heap allocation for orders up to 32.
double dbs2vl(double x, double y, int kx, int ky, const double* xknot, const double* yknot, int nx,
              int ny, const double* coef);

// Partial derivative of orders iderx, idery at (x, y). Tests the order of the x knots,
// then x's interval, then the same for y.
double dbs2dr(int iderx, int idery, double x, double y, int kx, int ky, const double* xknot,
              const double* yknot, int nx, int ny, const double* coef);

// s(x, y, z). Tests z first (order and interval), then each plane call tests x and y.
double dbs3vl(double x, double y, double z, int kx, int ky, int kz, const double* xknot,
              const double* yknot, const double* zknot, int nx, int ny, int nz, const double* coef);

// Partial derivative of orders iderx, idery, iderz at (x, y, z).
double dbs3dr(int iderx, int idery, int iderz, double x, double y, double z, int kx, int ky, int kz,
              const double* xknot, const double* yknot, const double* zknot, int nx, int ny, int nz,
              const double* coef);

}  // namespace bspline
