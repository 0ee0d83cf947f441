/*
 * Builds rotation descriptions and registers each with the vessel as an animation component. Both
 * public methods end in add(), which stores the description before handing the host its address.
 */
#include "rig_rotations.h"

#include "frame_math.h"

namespace arm {

ANIMATIONCOMPONENT_HANDLE RigRotations::rotateGroups(const VESSEL& vessel, UINT mesh, UINT animation,
                                                     std::vector<UINT> groups, const VECTOR3& pivot,
                                                     const VECTOR3& axis, double degrees,
                                                     ANIMATIONCOMPONENT_HANDLE parent) {
  // Moving the list keeps its elements where they are.
  UINT* const groupList = groups.data();
  // Counted before the move below: braces evaluate left to right, leaving groups empty by the
  // second initializer.
  const auto groupCount = static_cast<UINT>(groups.size());
  return add(
      vessel, animation,
      {std::move(groups), MGROUP_ROTATE(mesh, groupList, groupCount, pivot, axis, static_cast<float>(degrees * RAD))},
      parent);
}

void RigRotations::carryPoints(const VESSEL& vessel, VECTOR3* points, UINT count, const VECTOR3& pivot,
                               const VECTOR3& axis, double state, ANIMATIONCOMPONENT_HANDLE parent) {
  const UINT ownAnimation = vessel.CreateAnimation(state);
  // Points at the caller's array, not owned here, so the group list stays empty.
  add(vessel, ownAnimation, {{}, MGROUP_ROTATE(LOCALVERTEXLIST, MAKEGROUPARRAY(points), count, pivot, axis, 0.0f)},
      parent);
}

ANIMATIONCOMPONENT_HANDLE RigRotations::add(const VESSEL& vessel, UINT animation, Rotation rotation,
                                            ANIMATIONCOMPONENT_HANDLE parent) {
  // A deque's push_back leaves earlier elements in place, so addresses already handed out stay
  // valid.
  rotations_.push_back(std::move(rotation));
  return vessel.AddAnimationComponent(animation, 0.0, 1.0, &rotations_.back().rotation, parent);
}

}  // namespace arm
