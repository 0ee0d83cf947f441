// Animation descriptions and animation state.
#pragma once

#include "vecmat.h"
#include "win_subset.h"

// Mesh index that makes a rotation move a caller-owned VECTOR3 array in
// place instead of mesh groups; the array is passed as the group list.
constexpr UINT LOCALVERTEXLIST = static_cast<UINT>(-1);
inline UINT* MAKEGROUPARRAY(VECTOR3* points) { return reinterpret_cast<UINT*>(points); }

// Base of the transforms an animation component applies.
class MGROUP_TRANSFORM {
 public:
  enum Type { NULLTRANSFORM, ROTATE, TRANSLATE, SCALE };
  MGROUP_TRANSFORM(Type type, UINT mesh, UINT* grp, UINT ngrp) : type(type), mesh(mesh), grp(grp), ngrp(ngrp) {}
  virtual ~MGROUP_TRANSFORM() = default;
  Type type;
  UINT mesh;  // mesh index, or LOCALVERTEXLIST
  UINT* grp;  // group indices, or the point array for LOCALVERTEXLIST
  UINT ngrp;  // number of groups or points
};

// Rotation of groups (or points) by up to `angle` radians about `axis`
// through `ref`, both in the mesh frame at the mesh file's pose.
class MGROUP_ROTATE : public MGROUP_TRANSFORM {
 public:
  MGROUP_ROTATE(UINT mesh, UINT* grp, UINT ngrp, const VECTOR3& ref, const VECTOR3& axis, double angle)
      : MGROUP_TRANSFORM(ROTATE, mesh, grp, ngrp), ref(ref), axis(axis), angle(angle) {}
  VECTOR3 ref;
  VECTOR3 axis;
  double angle;  // radians; double, so that long chains of turns stay exact
};

// State of a two-way motion such as a fold: the action code and the
// position 0..1.
struct AnimState {
  enum Action { STOPPED, CLOSED, OPEN, CLOSING, OPENING };
  Action action;
  double pos;
};
