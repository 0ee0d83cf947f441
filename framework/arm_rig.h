// An arm's animation rig: the rotations it hands the host, and the poses
// the module computes from them itself.
//
// The simulator poses a mesh only when it draws the vessel (never without a
// graphics client), so nothing the module places may come from the mesh or
// from points the host would move. The rig therefore records each rotation
// and each animation's state as the module sets it, and poses a rotation's
// part of the mesh by the simulator's own rule: angle x (f(state) -
// f(initial state)) about its axis through its pivot, after its parents,
// where f clamps the state to the rotation's range 0..1. A pose is where the
// rig stands now, in the step that moved it.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "OrbiterAPI.h"
#include "rigid_motion.h"
#include "VesselAPI.h"

namespace arm {

// One rotation of mesh groups, as handed to the host; the host and the rig
// keep referring to it for the vessel's lifetime.
struct RigRotation {
  std::vector<UINT> groups;  // the list `transform` points to
  MGROUP_ROTATE transform;   // its angle, a float, is the one both sides turn by
  UINT animation;
  const RigRotation* parent;          // null: turns the mesh as modelled
  ANIMATIONCOMPONENT_HANDLE handle;  // the host's
  std::size_t index;                 // its place in the rig, counted from 0
};

// Rotations are kept by value and never move: the SDK's rotation class has
// virtual functions but no virtual destructor, so it is not to be deleted
// through a pointer. The vessel keeps its rig as long as it lives.
class ArmRig {
 public:
  // A new animation of the vessel, standing at `initialState`, which is
  // where the mesh file has it.
  UINT createAnimation(const VESSEL& vessel, double initialState);
  // Puts an animation of the rig at `state`, at the host and in the record.
  void setAnimation(const VESSEL& vessel, UINT animation, double state);
  // A rotation of mesh groups of mesh `mesh` by `degrees` at full travel of
  // `animation` (over its states 0 to 1), about `axis` through `pivot`,
  // after `parent`.
  const RigRotation* rotateGroups(const VESSEL& vessel, UINT mesh, UINT animation, std::vector<UINT> groups,
                                  const VECTOR3& pivot, const VECTOR3& axis, double degrees,
                                  const RigRotation* parent);
  // The motion `rotation` and its parents give the mesh frame at the states
  // set: a point of the modelled mesh that the rotation turns goes to
  // motion(rotation).apply(point). Computed once for the states set, however
  // often a step asks.
  RigidMotion motion(const RigRotation& rotation) const;

 private:
  struct Animation {
    double initial;
    double state;
  };
  struct Posed {
    RigidMotion motion;
    unsigned long statesSet = 0;  // the count of states set it was computed at; 0: never
  };
  RigidMotion turn(const RigRotation& rotation) const;

  std::vector<Animation> animations_;  // by the host's animation index
  std::deque<RigRotation> rotations_;
  unsigned long statesSet_ = 1;        // counts the states set, to tell a pose that is out of date
  mutable std::vector<Posed> posed_;  // by rotation index
};

}  // namespace arm
