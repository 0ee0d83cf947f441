// The simulator's own keys that act whatever the focus vessel's module
// answers, before the module is asked. Each opens a window of the
// simulator's, which the host does not draw: it writes to the log what the
// simulator would do. The list holds the keys whose binding the simulator's
// documentation states: Ctrl+I (the object information window), F3 (the
// vessel selection window) and Ctrl+F4 (the custom functions window).
#pragma once

#include <optional>
#include <string>

namespace host {

// What the simulator does for this key pressed with the modifiers the
// keyboard state holds ("Ctrl+I: the simulator opens its object information
// window"); none for a key it leaves to the module.
std::optional<std::string> keptSimulatorKeyAction(int key, const char* keyState);

}  // namespace host
