// Closed solids appended to a mesh group. Every face is wound from its
// intended outward normal, so a solid built here is seen from outside
// whatever handedness its axes have.
#pragma once

#include <vector>

#include "mesh.h"

namespace meshgen {

constexpr int ROUND_SIDES = 16;  // facets around a round part
constexpr double JOIN_OVERLAP = 0.03;  // metres a part runs into the housing it joins, so no gap shows

// Three directions of a box's edges; unit and mutually perpendicular.
struct BoxAxes {
  VECTOR3 x, y, z;
};

// A flat convex polygon, fanned from its first vertex. The vertex order is
// reversed when needed so that the face is seen from the side its normals
// point to.
void addPolygon(Group& group, std::vector<Vertex> polygon);

// Box centred at `centre`, extending halfSize.x along axes.x, and so on.
void addBox(Group& group, const VECTOR3& centre, const BoxAxes& axes, const VECTOR3& halfSize);

// Box with edges along the frame's axes, between two opposite corners.
void addAlignedBox(Group& group, const VECTOR3& corner, const VECTOR3& oppositeCorner);

// Square-section bar from a to b (a and b are the centres of its end faces);
// `up` picks which way its height points and must not be parallel to b - a.
void addBeam(Group& group, const VECTOR3& a, const VECTOR3& b, double halfWidth, double halfHeight,
             const VECTOR3& up);

// Capped truncated cone from the disc of radiusA at a to the disc of radiusB
// at b; both radii positive. Its side is smooth-shaded, its caps flat.
void addFrustum(Group& group, const VECTOR3& a, const VECTOR3& b, double radiusA, double radiusB,
                int sides = ROUND_SIDES);

void addCylinder(Group& group, const VECTOR3& a, const VECTOR3& b, double radius, int sides = ROUND_SIDES);

// Points on a line parallel to a frame axis through `pivot`, at the given
// coordinate along that axis: handy for parts centred on a joint axis.
VECTOR3 alongX(const VECTOR3& pivot, double x);
VECTOR3 alongY(const VECTOR3& pivot, double y);
VECTOR3 alongZ(const VECTOR3& pivot, double z);

}  // namespace meshgen
