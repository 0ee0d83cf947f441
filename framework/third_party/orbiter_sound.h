// The two calls of the optional third-party sound service the arms make.
// On Windows the service's own library provides them; on our host, the
// host does. A vessel connects once; -1 means the service is missing or too
// old, and no further sound call is then made.
#pragma once

#include "OrbiterAPI.h"

int ConnectToOrbiterSoundDLL(OBJHANDLE hVessel);
bool SoundOptionOnOff(int connectionId, int option, BOOL on);
