// The one palette every generated mesh carries, so that a material number
// means the same in all of them.
#pragma once

#include <vector>

#include "mesh.h"

namespace meshgen {

// 1-based, as a group's MATERIAL line counts them.
enum MaterialId : int {
  WHITE = 1,  // arm booms and structure
  DARK,       // joint housings, rings, fittings
  GOLD,       // end-effector shells
  GREY,       // truss and plates
  LENS,       // camera glass
  LAMP,       // light windows, glowing
};

std::vector<Material> standardMaterials();

}  // namespace meshgen
