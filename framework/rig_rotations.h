// The rotations of an arm's animation rig, as handed to the host.
#pragma once

#include <deque>
#include <vector>

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace arm {

// Keeps every rotation description with the group list it points to: the
// host may refer to both for the vessel's lifetime, so the vessel keeps this
// object as long as it lives, and a rotation once added never moves. They are
// kept by value: the SDK's rotation class has virtual functions but no virtual
// destructor, so it is not to be deleted through a pointer.
class RigRotations {
 public:
  // Adds a rotation of mesh groups of mesh `mesh` by `degrees` at full travel
  // of `animation`, under `parent`.
  ANIMATIONCOMPONENT_HANDLE rotateGroups(const VESSEL& vessel, UINT mesh, UINT animation, std::vector<UINT> groups,
                                         const VECTOR3& pivot, const VECTOR3& axis, double degrees,
                                         ANIMATIONCOMPONENT_HANDLE parent);
  // Makes the host carry `count` of the vessel's own points along with
  // `parent`: a rotation of 0 deg about `axis` on an animation of its own,
  // created at `state` and never set.
  void carryPoints(const VESSEL& vessel, VECTOR3* points, UINT count, const VECTOR3& pivot, const VECTOR3& axis,
                   double state, ANIMATIONCOMPONENT_HANDLE parent);

 private:
  struct Rotation {
    std::vector<UINT> groups;  // the list `rotation` points to when it turns mesh groups
    MGROUP_ROTATE rotation;
  };

  ANIMATIONCOMPONENT_HANDLE add(const VESSEL& vessel, UINT animation, Rotation rotation,
                                ANIMATIONCOMPONENT_HANDLE parent);

  std::deque<Rotation> rotations_;
};

}  // namespace arm
