// Scripts of operator actions: one action per line, `T VERB ARGS`, where T
// is the simulation time in seconds at or after which the action happens.
// Blank lines are ignored and `#` starts a comment, except in the text of
// `type`, which is the rest of the line as typed.
#pragma once

#include <string>
#include <vector>

#include "input_error.h"

namespace host {

enum class ScriptVerb {
  Focus,
  Key,
  Hold,
  Release,
  Click,
  Type,
  Level,
  Attitude,
  View,
  Save,
  Hud,
  Picture,
  Dialog,
  Report
};

// One action. Which fields carry meaning depends on the verb.
struct ScriptAction {
  double time = 0;  // seconds of simulation time
  int line = 0;     // 1-based line in the script file
  ScriptVerb verb = ScriptVerb::Focus;
  std::string argument;       // focus: vessel name; type: the text; save, hud, picture, dialog, report: the file
  int key = 0;                // key: the key code
  bool down = false;          // key: pressed (true) or released
  int control = 0;            // hold, release, click: the control id
  int group = 0;              // level: the thruster group type
  double level = 0;           // level: 0..1
  int attitudeMode = 0;       // attitude: 0 off, 1 rotational, 2 linear
  bool internalView = false;  // view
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

}  // namespace host
