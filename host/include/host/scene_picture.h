// A picture of the scene for the operator: every vessel's meshes as posed
// now, in one fixed orthographic view, with the simulation time and the
// status line.
#pragma once

#include <string>

namespace host {

class Simulation;

// The picture as SVG text.
std::string scenePictureSvg(Simulation& sim);

// The same picture as a PNG file's bytes, the time and the status line
// as its text entries "Title" and "Comment".
std::string scenePicturePng(Simulation& sim);

// Writes the picture to a .png file, or else as SVG; throws std::runtime_error naming the
// file when it cannot be written.
void writeScenePicture(Simulation& sim, const std::string& path);

}  // namespace host
