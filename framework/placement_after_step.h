// Where a vessel stands once the step it moves in is done.
//
// Within a step the simulator answers every vessel's global position and
// rotation as they were at the step's start, and a point an arm moves with
// its joints takes the arm along only in the step's finalising update, after
// every post-step. An arm that hangs on its station therefore finds where
// it stands now, joints and all, by placing itself as that update will: its
// parent-side point on its parent's point, the two directions opposed and
// the rotation references aligned, from the parent as it stands. Between
// steps this is where the simulator has it.
#pragma once

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace arm {

// global = R * local + pos.
struct Placement {
  MATRIX3 R;
  VECTOR3 pos;

  VECTOR3 toGlobal(const VECTOR3& local) const { return mul(R, local) + pos; }
  VECTOR3 rotate(const VECTOR3& local) const { return mul(R, local); }
};

// The vessel's placement as its points stand: on its parent, if it hangs on
// one; else where it is.
Placement placementAfterStep(const VESSEL& vessel);

}  // namespace arm
