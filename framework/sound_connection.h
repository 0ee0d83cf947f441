// The arms' use of the optional sound service.
#pragma once

#include "third_party/orbiter_sound.h"
#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace arm {

// The arms switch this option of their sound connection off.
constexpr int SOUND_OPTION_OFF = 7;

// Connects the vessel to the sound service and switches option 7 off;
// returns the connection id, or -1 when the service is missing or too old
// (then no further sound call may be made).
inline int connectSound(const VESSEL& vessel) {
  const int soundId = ConnectToOrbiterSoundDLL(vessel.GetHandle());
  if (soundId != -1) SoundOptionOnOff(soundId, SOUND_OPTION_OFF, FALSE);
  return soundId;
}

}  // namespace arm
