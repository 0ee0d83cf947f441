// The numeric keypad as the simulator binds it: attitude thrusters while a
// key is held (at low power with Ctrl), and the attitude mode on '/', for
// keys the focus vessel's module does not take itself.
#pragma once

#include "host_vessel.h"

namespace host {

// Acts on the vessel's thruster-group levels or its attitude mode for a
// keypad key pressed or let go; false for a key the keypad does not bind.
bool applyAttitudeKey(HostVessel& vessel, int key, bool down, const char* keyState);

}  // namespace host
