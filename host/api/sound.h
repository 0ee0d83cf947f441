// The optional sound service. A vessel connects once; -1 means the service
// is missing or too old, and no further sound call is then made.
#pragma once

#include "handles.h"
#include "win_subset.h"

int ConnectToOrbiterSoundDLL(OBJHANDLE hVessel);
bool SoundOptionOnOff(int connectionId, int option, BOOL on);
