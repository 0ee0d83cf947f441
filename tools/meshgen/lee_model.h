// A latching end effector: a gold cylinder with a flared snare end, its
// camera and light on top, and the fittings around it. Both arms use it.
#pragma once

#include <string>
#include <vector>

#include "mesh.h"

namespace meshgen {

// The parts, one mesh group each; the station arm's rig keeps each end's
// parts in groups of their own, in this order.
enum LeePart : int {
  LEE_SNARE,
  LEE_SNARE_CAVITY,
  LEE_SHELL,
  LEE_FORWARD_RING,
  LEE_AFT_RING,
  LEE_SENSOR_RING,
  LEE_ROLL_STATOR,
  LEE_LATCH_POD_1,
  LEE_LATCH_POD_2,
  LEE_LATCH_POD_3,
  LEE_LATCH_POD_4,
  LEE_HANDRAIL_LEFT,
  LEE_HANDRAIL_RIGHT,
  LEE_UMBILICAL_LEFT,
  LEE_UMBILICAL_RIGHT,
  LEE_CONDUIT,
  LEE_CAMERA_PEDESTAL,
  LEE_CAMERA_BODY,
  LEE_CAMERA_LENS,
  LEE_LIGHT_HOUSING,
  LEE_LIGHT_WINDOW,
  LEE_PART_COUNT
};

struct LeeSpec {
  VECTOR3 tip;      // centre of the snare face, on the roll axis
  VECTOR3 outward;  // unit, along the roll axis out of the snare
  VECTOR3 camera;   // the camera's viewpoint; its lens is there, looking outward
  VECTOR3 light;    // the light's point; its window is there, facing outward
  double radius;    // shell radius, m
  double length;    // tip to the inner face of the roll stator, m
};

// LEE_PART_COUNT labelled groups, in LeePart order, labels prefixed by `name`.
std::vector<Group> buildLeeParts(const LeeSpec& lee, const std::string& name);

// The turning half of the roll joint: a cylinder on the roll axis from the
// stator's inner face to `endDepth` metres in from the tip.
void addRollHousing(Group& group, const LeeSpec& lee, double endDepth);

}  // namespace meshgen
