/*
 * Registers mesh rotations with the host and computes the same motions here on demand. Setting a
 * state advances one shared counter; a cached pose is recomputed, parents first, when its stamp
 * differs from that counter. An animation must be created before a rotation using it is posed.
 */
#include "arm_rig.h"

#include <algorithm>
#include <cassert>

#include "frame_math.h"

namespace arm {

namespace {

// Every rotation of the rig spans its animation's whole range.
constexpr double FIRST_STATE = 0.0;
constexpr double LAST_STATE = 1.0;

// How far along its range a rotation stands at `state`, held within it.
double fraction(double state) { return std::clamp((state - FIRST_STATE) / (LAST_STATE - FIRST_STATE), 0.0, 1.0); }

}  // namespace

UINT ArmRig::createAnimation(const VESSEL& vessel, double initialState) {
  const UINT animation = vessel.CreateAnimation(initialState);
  // Records are indexed by the host's number, so any gap is filled with zeroed entries.
  if (animation >= animations_.size()) animations_.resize(animation + 1);
  animations_[animation] = {initialState, initialState};
  return animation;
}

void ArmRig::setAnimation(const VESSEL& vessel, UINT animation, double state) {
  vessel.SetAnimation(animation, state);
  assert(animation < animations_.size());
  animations_[animation].state = state;
  ++statesSet_;
}

const RigRotation* ArmRig::rotateGroups(const VESSEL& vessel, UINT mesh, UINT animation, std::vector<UINT> groups,
                                        const VECTOR3& pivot, const VECTOR3& axis, double degrees,
                                        const RigRotation* parent) {
  // Moving the list keeps its elements where they are.
  UINT* const groupList = groups.data();
  // Taken before the list is moved out below, which leaves `groups` without its elements.
  const auto groupCount = static_cast<UINT>(groups.size());
  rotations_.push_back(
      {std::move(groups),
       MGROUP_ROTATE(mesh, groupList, groupCount, pivot, axis, static_cast<float>(degrees * RAD)),
       animation,
       parent,
       nullptr,
       rotations_.size()});
  // Keeps one cache slot per rotation; its stamp 0 differs from the counter's starting 1, so the
  // first request computes.
  posed_.emplace_back();
  RigRotation& added = rotations_.back();
  // The host gets the address of the stored transform, which stays valid because appending to a
  // deque moves no element.
  added.handle = vessel.AddAnimationComponent(animation, FIRST_STATE, LAST_STATE, &added.transform,
                                              parent ? parent->handle : nullptr);
  return &added;
}

RigidMotion ArmRig::motion(const RigRotation& rotation) const {
  Posed& posed = posed_[rotation.index];
  if (posed.statesSet != statesSet_) {
    const RigidMotion own = turn(rotation);
    posed = {rotation.parent ? motion(*rotation.parent).after(own) : own, statesSet_};
  }
  return posed.motion;
}

RigidMotion ArmRig::turn(const RigRotation& rotation) const {
  const Animation& animation = animations_[rotation.animation];
  const double angle = rotation.transform.angle;
  // With 540 degrees of full travel, going from initial 0.5 to 0.75 turns by 135 degrees.
  return rotationAbout(rotation.transform.ref, rotation.transform.axis,
                       angle * (fraction(animation.state) - fraction(animation.initial)));
}

}  // namespace arm
