// The two calls of the optional third-party sound service the arms make,
// declared as the service's own SDK declares them: Microsoft's linker finds a
// C++ function by a name that carries its return type too. On Windows the
// service's library provides them; on our host, the host does. A vessel
// connects once; -1 means the service is missing or too old, and no further
// sound call is then made.
#pragma once

#include "OrbiterAPI.h"

int ConnectToOrbiterSoundDLL(OBJHANDLE hVessel);
BOOL SoundOptionOnOff(int connectionId, int option, BOOL on);
