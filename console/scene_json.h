// The scene message: every vessel's meshes as the mesh files give them, in
// vessel coordinates, for the page to build its models from once.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "simulation.h"

namespace console {

nlohmann::json sceneMessage(const host::Simulation& sim);

// What the scene message is made of: the vessels and the meshes in their
// slots. The page needs the scene again whenever this changes.
std::vector<const void*> sceneMakeup(const host::Simulation& sim);

}  // namespace console
