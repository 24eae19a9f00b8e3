// Bessel functions J, Y and Hankel functions H(1), H(2) of complex argument and a
// sequence of integer orders, with the calling contract of the classic complex Bessel
// package: Z = ZR + i ZI, orders FNU, FNU+1, ..., FNU+N-1 into CYR/CYI, NZ the count of
// values set to zero by underflow, IERR the error code.
//
// KODE 1 returns the functions as they are; KODE 2 returns J and Y times exp(-|Im z|),
// H(1) times exp(-iz) and H(2) times exp(iz).
//
// IERR: 0 success; 1 input error (also Z = 0 for Y and H, and an FNU that is not an
// integer, which this implementation does not support; the outputs are untouched);
// 2 overflow (the values that fit are returned, the others are infinite; with KODE 2
// only a high order at a small argument overflows); 3 |Z| or FNU+N-1 above 32768,
// values computed with partial loss of significance; 4 |Z| or FNU+N-1 above 2^30,
// nothing computed (the outputs are zero); 5 no convergence (only for |Z| above about
// 4e6 with orders above sqrt|Z|, where the recurrence would need too many steps).
// NZ counts the values below about 1e-290, which are set to zero (a J or Y that rounds to 0
// at one of its zeros on the real axis is no underflow: it is kept, and not counted).
//
// Thread safe and free of allocation: every call works in its outputs and on the stack.
#pragma once

namespace amos {

void zbesj(double zr, double zi, double fnu, int kode, int n, double* cyr, double* cyi, int* nz,
           int* ierr);

// CWRKR/CWRKI: work space of N values each.
void zbesy(double zr, double zi, double fnu, int kode, int n, double* cyr, double* cyi, int* nz,
           double* cwrkr, double* cwrki, int* ierr);

// M = 1 for H(1), M = 2 for H(2).
void zbesh(double zr, double zi, double fnu, int kode, int m, int n, double* cyr, double* cyi,
           int* nz, int* ierr);

}  // namespace amos
