// What a picture of the scene shows and how large it is: the options of the
// script's `picture` and `film` verbs.
#pragma once

#include <string>

namespace host {

struct SceneView {
  // external: one fixed view from outside; operator: what the operator sees
  // now, the focus vessel's camera in the internal view, else the external
  // view.
  enum Kind { External, Operator } kind = External;
  int width = 1200, height = 800;  // pixels
  std::string target;              // the vessel the external view fits; empty: the whole scene
  bool clearance = false;          // marks the nearest pair of the scene's clearance (clearance.h)
};

// Reads one option word, `view=external|operator`, `size=WxH`,
// `target=NAME` or `clearance=on|off`, into the view; on a fault returns the message, else an
// empty text.
std::string readSceneViewOption(const std::string& word, SceneView& view);

}  // namespace host
