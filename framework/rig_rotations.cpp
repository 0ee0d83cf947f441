#include "rig_rotations.h"

#include "frame_math.h"

namespace arm {

ANIMATIONCOMPONENT_HANDLE RigRotations::rotateGroups(const VESSEL& vessel, UINT mesh, UINT animation,
                                                     std::vector<UINT> groups, const VECTOR3& pivot,
                                                     const VECTOR3& axis, double degrees,
                                                     ANIMATIONCOMPONENT_HANDLE parent) {
  Rotation rotation{std::move(groups), nullptr};
  rotation.rotation = std::make_unique<MGROUP_ROTATE>(
      mesh, rotation.groups.data(), static_cast<UINT>(rotation.groups.size()), pivot, axis, degrees * RAD);
  return add(vessel, animation, std::move(rotation), parent);
}

void RigRotations::carryPoints(const VESSEL& vessel, VECTOR3* points, UINT count, const VECTOR3& pivot,
                               const VECTOR3& axis, double state, ANIMATIONCOMPONENT_HANDLE parent) {
  const UINT ownAnimation = vessel.CreateAnimation(state);
  Rotation rotation{{},
                    std::make_unique<MGROUP_ROTATE>(LOCALVERTEXLIST, MAKEGROUPARRAY(points), count, pivot, axis, 0.0)};
  add(vessel, ownAnimation, std::move(rotation), parent);
}

ANIMATIONCOMPONENT_HANDLE RigRotations::add(const VESSEL& vessel, UINT animation, Rotation rotation,
                                            ANIMATIONCOMPONENT_HANDLE parent) {
  rotations_.push_back(std::move(rotation));
  return vessel.AddAnimationComponent(animation, 0.0, 1.0, rotations_.back().rotation.get(), parent);
}

}  // namespace arm
