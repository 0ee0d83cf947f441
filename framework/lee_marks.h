// The points that fix a latching end effector (LEE) at the end of an arm's
// wrist, in the mesh frame (metres): where its grapple frame, its camera and
// its light are. The wrist roll carries them.
#pragma once

#include "OrbiterAPI.h"
#include "rigid_motion.h"

namespace arm {

struct LeeMarks {
  VECTOR3 tip;        // the grapple point
  VECTOR3 ahead;      // the tip moved 1 m along the LEE's outward axis
  VECTOR3 reference;  // the tip moved 1 m along the LEE's rotation reference
  VECTOR3 camera;
  VECTOR3 light;

  VECTOR3 direction() const { return ahead - tip; }
  VECTOR3 rotation() const { return reference - tip; }
  LeeMarks movedBy(const RigidMotion& motion) const {
    return {motion.apply(tip), motion.apply(ahead), motion.apply(reference), motion.apply(camera),
            motion.apply(light)};
  }
};

}  // namespace arm
