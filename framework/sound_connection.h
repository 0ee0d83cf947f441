// The arms' use of the optional sound service.
//
// Where the service's calls come from is the build's choice:
// - ARM_SOUND_SERVICE_ABSENT: the module is built without the service's
//   library and makes no sound call;
// - ARM_SOUND_SERVICE_DLL, the name of the service's library: the module is
//   linked with it but loads it only at its first call (delay-loaded), and
//   calls only while the simulator has the service loaded, so that a
//   simulator without the sound add-on runs the arms all the same;
// - neither: our host serves the calls (and answers -1 when run without sound).
#pragma once

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "orbiter_sound.h"

namespace arm {

// The arms switch this option of their sound connection off.
constexpr int SOUND_OPTION_OFF = 7;

#ifdef ARM_SOUND_SERVICE_ABSENT

inline int connectSound(const VESSEL&) { return -1; }

#else

// Whether a call now reaches the service.
inline bool soundServiceLoaded() {
#ifdef ARM_SOUND_SERVICE_DLL
  // The simulator loads the sound add-on as a plug-in, from a folder the
  // system does not search: only a library already loaded can be called.
  return GetModuleHandleA(ARM_SOUND_SERVICE_DLL) != nullptr;
#else
  return true;
#endif
}

// Connects the vessel to the sound service and switches option 7 off;
// returns the connection id, or -1 when the service is missing or too old
// (then no further sound call may be made).
inline int connectSound(const VESSEL& vessel) {
  if (!soundServiceLoaded()) return -1;
  const int soundId = ConnectToOrbiterSoundDLL(vessel.GetHandle());
  if (soundId != -1) SoundOptionOnOff(soundId, SOUND_OPTION_OFF, FALSE);
  return soundId;
}

#endif

}  // namespace arm
