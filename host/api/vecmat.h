// Vector and matrix value types of the simulator interface.
//
// VECTOR3 is three doubles (x, y, z); MATRIX3 is nine doubles, row-major
// (m21 is row 2, column 1). Both are plain aggregates so that module code
// can build them with _V() and brace initialisers and copy them freely.
#pragma once

#include <cmath>

// Provides the vector and matrix arithmetic as small inline functions that return new values; only
// the compound assignments and the writable subscript change an operand. Longer operations build
// on shorter ones: unit and dist go through length, which goes through dotp. Matrices act on
// column vectors from the left.
struct VECTOR3 {
  double x, y, z;

  // There is no range check: 0 gives x, 1 gives y, and every other index, even -1 or 3, gives z.
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

struct MATRIX3 {
  double m11, m12, m13;
  double m21, m22, m23;
  double m31, m32, m33;
};

inline VECTOR3 _V(double x, double y, double z) { return VECTOR3{x, y, z}; }

inline VECTOR3 operator+(const VECTOR3& a, const VECTOR3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline VECTOR3 operator-(const VECTOR3& a, const VECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline VECTOR3 operator-(const VECTOR3& a) { return {-a.x, -a.y, -a.z}; }
inline VECTOR3 operator*(const VECTOR3& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
inline VECTOR3 operator*(double f, const VECTOR3& a) { return a * f; }
inline VECTOR3 operator/(const VECTOR3& a, double f) { return {a.x / f, a.y / f, a.z / f}; }
// The sum is complete before it is assigned, so a += a is sound.
inline VECTOR3& operator+=(VECTOR3& a, const VECTOR3& b) { return a = a + b; }
inline VECTOR3& operator-=(VECTOR3& a, const VECTOR3& b) { return a = a - b; }
// The factor is passed by value, so a *= a.x scales all three components by the old x.
inline VECTOR3& operator*=(VECTOR3& a, double f) { return a = a * f; }

inline double dotp(const VECTOR3& a, const VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, since swapping the operands flips the sign: x cross y is +z, y cross x is -z.
inline VECTOR3 crossp(const VECTOR3& a, const VECTOR3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const VECTOR3& a) { return std::sqrt(dotp(a, a)); }
// The argument must not have zero length: the division is unchecked, and 0 / 0 gives NaN
// components.
inline VECTOR3 unit(const VECTOR3& a) { return a / length(a); }
inline double dist(const VECTOR3& a, const VECTOR3& b) { return length(a - b); }

inline MATRIX3 _M(double m11, double m12, double m13, double m21, double m22, double m23, double m31,
                  double m32, double m33) {
  return MATRIX3{m11, m12, m13, m21, m22, m23, m31, m32, m33};
}
inline MATRIX3 identity3() { return MATRIX3{1, 0, 0, 0, 1, 0, 0, 0, 1}; }

inline VECTOR3 mul(const MATRIX3& m, const VECTOR3& v) {
  return {m.m11 * v.x + m.m12 * v.y + m.m13 * v.z, m.m21 * v.x + m.m22 * v.y + m.m23 * v.z,
          m.m31 * v.x + m.m32 * v.y + m.m33 * v.z};
}
// Transpose times vector: the inverse rotation for an orthonormal matrix.
inline VECTOR3 tmul(const MATRIX3& m, const VECTOR3& v) {
  // Takes the dot product of each column with v, which equals mul(transpose(m), v) without
  // building the transposed matrix.
  return {m.m11 * v.x + m.m21 * v.y + m.m31 * v.z, m.m12 * v.x + m.m22 * v.y + m.m32 * v.z,
          m.m13 * v.x + m.m23 * v.y + m.m33 * v.z};
}
// The product applies b first and then a: mul(mul(a, b), v) equals mul(a, mul(b, v)) up to
// rounding.
inline MATRIX3 mul(const MATRIX3& a, const MATRIX3& b) {
  return {a.m11 * b.m11 + a.m12 * b.m21 + a.m13 * b.m31, a.m11 * b.m12 + a.m12 * b.m22 + a.m13 * b.m32,
          a.m11 * b.m13 + a.m12 * b.m23 + a.m13 * b.m33, a.m21 * b.m11 + a.m22 * b.m21 + a.m23 * b.m31,
          a.m21 * b.m12 + a.m22 * b.m22 + a.m23 * b.m32, a.m21 * b.m13 + a.m22 * b.m23 + a.m23 * b.m33,
          a.m31 * b.m11 + a.m32 * b.m21 + a.m33 * b.m31, a.m31 * b.m12 + a.m32 * b.m22 + a.m33 * b.m32,
          a.m31 * b.m13 + a.m32 * b.m23 + a.m33 * b.m33};
}
// The initialiser fills rows in order, so listing m's first column first makes it the result's
// first row.
inline MATRIX3 transpose(const MATRIX3& m) {
  return {m.m11, m.m21, m.m31, m.m12, m.m22, m.m32, m.m13, m.m23, m.m33};
}
