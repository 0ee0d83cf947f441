/*
 * Turns boxes, beams, cones and cylinders into vertices and triangles at the end of a group. The
 * solids all reduce to flat faces passed to addPolygon, which alone writes to the group and
 * settles the winding, so the shape functions may list corners in either direction. Vertices are
 * not shared between faces, which lets each face carry its own normals.
 */
#include "primitives.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace meshgen {
namespace {

constexpr double PI = 3.14159265358979323846;

// A unit vector perpendicular to the unit vector `axis`.
VECTOR3 anyPerpendicular(const VECTOR3& axis) {
  // The helper must not be near parallel to the axis, or the cross product shrinks towards zero.
  // At |x| >= 0.9, |y| is at most about 0.44, so the y axis is a sound choice.
  const VECTOR3 helper = std::fabs(axis.x) < 0.9 ? VECTOR3{{1, 0, 0}} : VECTOR3{{0, 1, 0}};
  return unit(crossp(axis, helper));
}

std::vector<Vertex> flatFace(const std::vector<VECTOR3>& corners, const VECTOR3& normal) {
  std::vector<Vertex> face;
  for (const VECTOR3& corner : corners) face.push_back({corner, normal});
  return face;
}

}  // namespace

// Sums the fan's cross products and compares their direction with the summed normals. A unit
// square facing +z gives (0, 0, 2); with four normals of -z the dot product is -8, so the order is
// reversed.
void addPolygon(Group& group, std::vector<Vertex> polygon) {
  assert(polygon.size() >= 3);
  VECTOR3 facing{{0, 0, 0}};
  VECTOR3 intended{{0, 0, 0}};
  for (size_t i = 1; i + 1 < polygon.size(); ++i) {
    facing += crossp(polygon[i].position - polygon[0].position, polygon[i + 1].position - polygon[0].position);
  }
  for (const Vertex& vertex : polygon) intended += vertex.normal;
  if (dotp(facing, intended) < 0) std::reverse(polygon.begin(), polygon.end());

  // Read before the insert, as indices count from the group's start: a quad added after 8 vertices
  // gives {8, 9, 10} and {8, 10, 11}.
  const int first = static_cast<int>(group.vertices.size());
  group.vertices.insert(group.vertices.end(), polygon.begin(), polygon.end());
  for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
    group.triangles.push_back({first, first + i, first + i + 1});
  }
}

void addBox(Group& group, const VECTOR3& centre, const BoxAxes& axes, const VECTOR3& halfSize) {
  const VECTOR3 edge[3] = {axes.x * halfSize.x, axes.y * halfSize.y, axes.z * halfSize.z};
  for (int normalAxis = 0; normalAxis < 3; ++normalAxis) {
    const VECTOR3& u = edge[(normalAxis + 1) % 3];
    const VECTOR3& v = edge[(normalAxis + 2) % 3];
    for (double side : {-1.0, 1.0}) {
      const VECTOR3 faceCentre = centre + edge[normalAxis] * side;
      // The direction comes from the scaled edge, so no component of halfSize may be zero.
      const VECTOR3 normal = unit(edge[normalAxis]) * side;
      addPolygon(group, flatFace({faceCentre + u + v, faceCentre + u - v, faceCentre - u - v, faceCentre - u + v},
                                 normal));
    }
  }
}

void addAlignedBox(Group& group, const VECTOR3& corner, const VECTOR3& oppositeCorner) {
  const VECTOR3 span = oppositeCorner - corner;
  addBox(group, (corner + oppositeCorner) * 0.5, {{{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}},
         {{std::fabs(span.x) * 0.5, std::fabs(span.y) * 0.5, std::fabs(span.z) * 0.5}});
}

void addBeam(Group& group, const VECTOR3& a, const VECTOR3& b, double halfWidth, double halfHeight,
             const VECTOR3& up) {
  const VECTOR3 along = unit(b - a);
  const VECTOR3 across = unit(crossp(up, along));
  // The second axis is `up` with its part along the beam removed, so `up` need not be exactly
  // perpendicular.
  addBox(group, (a + b) * 0.5, {across, crossp(along, across), along}, {{halfWidth, halfHeight, dist(a, b) * 0.5}});
}

// The ends must differ, since the axis is divided by their distance. With 16 sides this adds 96
// vertices and 60 triangles.
void addFrustum(Group& group, const VECTOR3& a, const VECTOR3& b, double radiusA, double radiusB, int sides) {
  assert(radiusA > 0 && radiusB > 0 && sides >= 3);
  const double height = dist(a, b);
  const VECTOR3 axis = (b - a) / height;
  const VECTOR3 e1 = anyPerpendicular(axis);
  const VECTOR3 e2 = crossp(axis, e1);

  std::vector<VECTOR3> radial(sides);
  for (int k = 0; k < sides; ++k) {
    const double angle = 2.0 * PI * k / sides;
    radial[k] = e1 * std::cos(angle) + e2 * std::sin(angle);
  }
  // The side normal leans towards the narrow end by the cone's slope.
  const auto sideNormal = [&](int k) { return unit(radial[k] * height + axis * (radiusA - radiusB)); };

  std::vector<VECTOR3> capA;
  std::vector<VECTOR3> capB;
  for (int k = 0; k < sides; ++k) {
    const int next = (k + 1) % sides;
    // Neighbouring quads repeat their common edge with equal normals, which keeps the shading
    // smooth across it.
    addPolygon(group, {{a + radial[k] * radiusA, sideNormal(k)},
                       {a + radial[next] * radiusA, sideNormal(next)},
                       {b + radial[next] * radiusB, sideNormal(next)},
                       {b + radial[k] * radiusB, sideNormal(k)}});
    capA.push_back(a + radial[k] * radiusA);
    capB.push_back(b + radial[k] * radiusB);
  }
  // The caps need their own copies of the rim points, because their normals follow the axis.
  addPolygon(group, flatFace(capA, -axis));
  addPolygon(group, flatFace(capB, axis));
}

void addCylinder(Group& group, const VECTOR3& a, const VECTOR3& b, double radius, int sides) {
  addFrustum(group, a, b, radius, radius, sides);
}

VECTOR3 alongX(const VECTOR3& pivot, double x) { return {{x, pivot.y, pivot.z}}; }
VECTOR3 alongY(const VECTOR3& pivot, double y) { return {{pivot.x, y, pivot.z}}; }
VECTOR3 alongZ(const VECTOR3& pivot, double z) { return {{pivot.x, pivot.y, z}}; }

}  // namespace meshgen
