// Scripts of operator actions: one action per line, `T VERB ARGS`, where T
// is the simulation time in seconds at or after which the action happens.
// Blank lines are ignored and `#` starts a comment, except in the text of
// `type`, which is the rest of the line as typed.
#pragma once

#include <string>
#include <vector>

#include "input_error.h"
#include "scene_view.h"

namespace host {

enum class ScriptVerb {
  Focus,
  Key,
  Hold,
  Release,
  Click,
  Type,
  Cancel,
  Level,
  Attitude,
  View,
  Save,
  Hud,
  Picture,
  Dialog,
  Film,
  Report,
  WindowClock,
  WindowTimers
};

// One action. Which fields carry meaning depends on the verb.
struct ScriptAction {
  double time = 0;  // seconds of simulation time
  int line = 0;     // 1-based line in the script file
  ScriptVerb verb = ScriptVerb::Focus;
  // focus: vessel name; type: the text; save, hud, picture, dialog, report:
  // the file; film: the folder; hold, release, click: the control's name,
  // empty when `control` gives its id.
  std::string argument;
  int key = 0;                // key: the key code
  bool down = false;          // key: pressed (true) or released
  int control = 0;            // hold, release, click: the control id, unless named
  int group = 0;              // level: the thruster group type
  double level = 0;           // level: 0..1
  int attitudeMode = 0;       // attitude: 0 off, 1 rotational, 2 linear
  bool internalView = false;  // view
  SceneView view;             // picture, film: what the pictures show
  double filmEvery = 0;       // film: seconds of simulation time between pictures
  bool filmStop = false;      // film: stops the running film
  double clockReading = 0;    // windowclock, windowtimers: seconds on the windows' clock
};

struct Script {
  std::string file;
  std::vector<ScriptAction> actions;  // by time; equal times in file order
};

// Parses a script's lines; throws InputError naming the file and the line.
Script parseScript(const std::string& file, const std::vector<std::string>& lines);
// Reads and parses a script file.
Script readScript(const std::string& path);

// The code of a key named without its OAPI_KEY_ prefix (any case); -1 for
// an unknown name.
int keyCodeByName(const std::string& name);
// Every name keyCodeByName knows, in the keyboard's order.
std::vector<std::string> keyNames();

// A verb as the operator's reference shows it.
struct VerbHelp {
  const char* name;
  const char* arguments;
  const char* effect;
};
// Every verb, in the reference's order.
std::vector<VerbHelp> verbHelp();

}  // namespace host
