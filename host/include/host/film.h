// A film of a run: a numbered PNG picture of the scene into a folder every
// so many seconds of simulation time, until the script stops it.
#pragma once

#include <string>

#include "scene_view.h"

namespace host {

class Simulation;

struct Film {
  std::string folder;
  double every = 1;  // seconds of simulation time from one picture to the next
  SceneView view;
  double start = 0;  // simulation time of the first picture
  long long slot = 0;    // the next picture is due at start + slot * every
  long long taken = 0;   // pictures written so far, which numbers the next
};

// Starts a film now, in place of any that runs, making the folder if it is
// not there; throws std::runtime_error naming the folder when it cannot.
void startFilm(Simulation& sim, const std::string& folder, double every, const SceneView& view);

// End of a frame: the film's picture when one is due, as
// FOLDER/frame-00000.png, frame-00001.png, ... When frames are longer than
// the interval one picture stands for the times passed over.
void shootFilm(Simulation& sim);

}  // namespace host
