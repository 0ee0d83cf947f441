// A plain-text report of the scene for someone writing a scenario: where
// every vessel and each of its attachment points lies and what hangs where,
// the focus arm's own account of its grapples, and how close the arms come
// to the scene.
#pragma once

#include <string>

namespace host {

class Simulation;

// The report: the simulation time; each vessel's class and global position,
// and each of its attachment points (P0... parent side, C0... child side)
// with its identifier, global position and direction and what hangs on it
// or what it hangs on; then the focus vessel's grapple report, when its
// module answers the question; then the clearance: the five closest pairs
// and the pairs left out (clearance.h).
std::string sceneReport(Simulation& sim);

// Writes the report; throws std::runtime_error naming the file when it
// cannot be written.
void writeSceneReport(Simulation& sim, const std::string& path);

}  // namespace host
