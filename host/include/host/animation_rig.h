// A vessel's animations: components that turn mesh groups or caller-owned
// point arrays, with parents that carry a component's pivot and axis along.
// Every pose is computed from the rest pose (the mesh file's, and the point
// values when the component was added), so nothing drifts. A state change
// turns only its own components anew and carries their descendants along:
// every other component keeps the motion it had, which is the motion a full
// recomputation would give it again.
//
// As in the simulator, setting a state is all a module sees happen: the
// motions are the host's own, for the pictures it draws, and point arrays
// move only when the vessel is drawn (drawPointArrays), after the frame's
// post-steps.
#pragma once

#include <memory>
#include <vector>

#include "affine.h"
#include "OrbiterAPI.h"

struct HostAnimationComponent {
  int animation;
  double state0, state1;
  VECTOR3 pivot, axis;
  double angle;  // radians at full travel
  UINT mesh;     // mesh index or LOCALVERTEXLIST
  std::vector<UINT> groups;
  VECTOR3* points = nullptr;  // caller-owned, for LOCALVERTEXLIST
  std::vector<VECTOR3> restPoints;
  HostAnimationComponent* parent = nullptr;
  double initialFraction;    // of its state range, at its animation's initial state
  std::vector<int> movedBy;  // the animations whose change moves it: its own and its parents'
  host::Affine turn;         // its own turn at the current state
  host::Affine motion;       // current motion, parents included
};

namespace host {

class AnimationRig {
 public:
  int create(double initialState);
  HostAnimationComponent* addComponent(int animation, double state0, double state1, const MGROUP_TRANSFORM& transform,
                                       HostAnimationComponent* parent);
  bool set(int animation, double state);
  // -1 for an animation that does not exist, as the simulator answers.
  double state(int animation) const;
  int count() const { return static_cast<int>(animations_.size()); }
  // The motion of a mesh group at the current states (identity if no
  // component moves it).
  Affine groupMotion(UINT mesh, UINT group) const;
  // The component whose motion a mesh group takes: the last added that
  // lists it; null when none does.
  const HostAnimationComponent* groupMover(UINT mesh, UINT group) const;
  // Every component, parents before children.
  const std::vector<std::unique_ptr<HostAnimationComponent>>& components() const { return components_; }
  // Moves every point array to its pose at the current states, as drawing
  // the vessel does.
  void drawPointArrays();

 private:
  struct Animation {
    double initial;
    double state;
    std::vector<HostAnimationComponent*> moves;  // its components and their descendants, parents first
  };
  // Adds the new component to the moves of every animation that moves it.
  void enlist(HostAnimationComponent& c);
  // Poses the components that the change of `animation` moves.
  void repose(int animation);
  void turnComponent(HostAnimationComponent& c) const;
  // Its motion from its own turn and its parent's motion.
  static void placeComponent(HostAnimationComponent& c);
  double fraction(const HostAnimationComponent& c, double state) const;

  std::vector<Animation> animations_;
  std::vector<std::unique_ptr<HostAnimationComponent>> components_;  // parents before children
  std::vector<const HostAnimationComponent*> pointArrays_;          // the components that turn point arrays
};

}  // namespace host
