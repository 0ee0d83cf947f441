/*
 * Turns animation states into rigid motions of mesh groups and of vertex lists that modules own. A
 * state becomes a fraction of a component's range, the fraction a turn about its axis, and the
 * turn is chained onto the parent's motion. Setting a state recomputes the affected components at
 * once, parents first. Group motions are looked up on demand, while vertex lists change only when
 * drawPointArrays runs.
 */
#include "animation_rig.h"

#include <algorithm>
#include <cmath>

namespace host {

// The axis k must have unit length, or the matrix is not a pure rotation; the angle is in radians.
Affine rotationAbout(const VECTOR3& pivot, const VECTOR3& k, double angle) {
  // Rodrigues' formula as a matrix: v cos a + (k x v) sin a + k (k.v)(1 - cos a).
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  Affine a;
  a.R = MATRIX3{{t * k.x * k.x + c, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y, t * k.x * k.y + s * k.z,
                 t * k.y * k.y + c, t * k.y * k.z - s * k.x, t * k.x * k.z - s * k.y, t * k.y * k.z + s * k.x,
                 t * k.z * k.z + c}};
  // Keeps the pivot fixed: R pivot + (pivot - R pivot) = pivot.
  a.t = pivot - mul(a.R, pivot);
  return a;
}

int AnimationRig::create(double initialState) {
  animations_.push_back({initialState, initialState, {}});
  return static_cast<int>(animations_.size()) - 1;
}

// Accepts rotations only; other transforms and unknown animations give null. The returned pointer
// stays valid as more components are added, because the list holds them by unique_ptr, so it can
// serve as a later component's parent.
HostAnimationComponent* AnimationRig::addComponent(int animation, double state0, double state1,
                                                   const MGROUP_TRANSFORM& transform, HostAnimationComponent* parent) {
  if (animation < 0 || animation >= count() || transform.Type() != MGROUP_TRANSFORM::ROTATE) return nullptr;
  const auto& rotate = static_cast<const MGROUP_ROTATE&>(transform);
  auto c = std::make_unique<HostAnimationComponent>();
  c->animation = animation;
  c->state0 = state0;
  c->state1 = state1;
  c->pivot = rotate.ref;
  c->axis = rotate.axis;
  c->angle = rotate.angle;
  c->mesh = rotate.mesh;
  c->parent = parent;
  // The mesh is modelled at the animation's initial state, so turns are measured from there. With
  // range 0 to 1 and initial state 0.5, state 0.75 turns the component by a quarter of its angle.
  c->initialFraction = fraction(*c, animations_[animation].initial);
  enlist(*c);
  if (rotate.mesh == LOCALVERTEXLIST) {
    // Here grp carries a vertex array and ngrp its length. Drawing overwrites that array, so the
    // rest positions are copied first; the array must outlive the calls that draw.
    c->points = reinterpret_cast<VECTOR3*>(rotate.grp);
    c->restPoints.assign(c->points, c->points + rotate.ngrp);
    pointArrays_.push_back(c.get());
  } else {
    c->groups.assign(rotate.grp, rotate.grp + rotate.ngrp);
  }
  turnComponent(*c);
  placeComponent(*c);
  components_.push_back(std::move(c));
  return components_.back().get();
}

void AnimationRig::enlist(HostAnimationComponent& c) {
  // A component also moves whenever an animation of an ancestor does, so it inherits the parent's
  // movers. The search keeps a component from being listed twice when parent and child share an
  // animation.
  if (c.parent) c.movedBy = c.parent->movedBy;
  if (std::find(c.movedBy.begin(), c.movedBy.end(), c.animation) == c.movedBy.end()) c.movedBy.push_back(c.animation);
  for (int mover : c.movedBy) animations_[mover].moves.push_back(&c);
}

bool AnimationRig::set(int animation, double state) {
  if (animation < 0 || animation >= count()) return false;
  animations_[animation].state = state;
  repose(animation);
  return true;
}

double AnimationRig::state(int animation) const {
  return animation >= 0 && animation < count() ? animations_[animation].state : -1.0;
}

double AnimationRig::fraction(const HostAnimationComponent& c, double state) const {
  // Outside its range a component rests at the nearer end: for 0.25 to 0.75, state 0.5 gives 0.5
  // and state 0.9 gives 1.
  const double f = (state - c.state0) / (c.state1 - c.state0);
  return std::clamp(f, 0.0, 1.0);
}

void AnimationRig::repose(int animation) {
  // Parents come before their children, so one pass carries every moved
  // pivot and axis along its chain.
  for (HostAnimationComponent* c : animations_[animation].moves) {
    // The other components listed merely ride on an ancestor: their own turn is unchanged, but
    // their place is not.
    if (c->animation == animation) turnComponent(*c);
    placeComponent(*c);
  }
}

void AnimationRig::turnComponent(HostAnimationComponent& c) const {
  const Animation& a = animations_[c.animation];
  c.turn = rotationAbout(c.pivot, c.axis, c.angle * (fraction(c, a.state) - c.initialFraction));
}

void AnimationRig::placeComponent(HostAnimationComponent& c) {
  c.motion = c.parent ? c.parent->motion.after(c.turn) : c.turn;
}

void AnimationRig::drawPointArrays() {
  // Starting from the rest points keeps repeated draws from adding up.
  for (const HostAnimationComponent* c : pointArrays_)
    for (size_t i = 0; i < c->restPoints.size(); ++i) c->points[i] = c->motion.apply(c->restPoints[i]);
}

const HostAnimationComponent* AnimationRig::groupMover(UINT mesh, UINT group) const {
  // Searched from the newest, so a group named by several components follows the one added last.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
    const auto& c = **it;
    if (c.mesh == mesh && std::find(c.groups.begin(), c.groups.end(), group) != c.groups.end()) return &c;
  }
  return nullptr;
}

Affine AnimationRig::groupMotion(UINT mesh, UINT group) const {
  const HostAnimationComponent* mover = groupMover(mesh, group);
  return mover ? mover->motion : Affine{};
}

}  // namespace host
