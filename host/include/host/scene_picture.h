// A picture of the scene for the operator: every vessel's meshes as posed
// now, seen from outside or through the focus vessel's camera, under a
// caption with the scenario, the focus vessel, the simulation time, the view
// and the status line.
#pragma once

#include <string>

#include "picture.h"
#include "scene_view.h"

namespace host {

class Simulation;

// The picture; throws std::invalid_argument when the view's target names no
// vessel.
Picture scenePicture(Simulation& sim, const SceneView& view);

// Writes the picture to a .png file, or else as SVG; throws
// std::runtime_error naming the file when it cannot be written.
void writeScenePicture(Simulation& sim, const SceneView& view, const std::string& path);

}  // namespace host
