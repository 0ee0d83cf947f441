// The work of the module entry points that make and destroy an arm's
// vessels, shared by both arms: the host calls ovcInit and ovcExit by name.
#pragma once

#include <new>

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace arm {

// A vessel that cannot be built in full is reported to the host as null: no
// exception crosses into the host.
template <class Vessel>
VESSEL* createVessel(OBJHANDLE hVessel, int flightModel) {
  try {
    return new (std::nothrow) Vessel(hVessel, flightModel);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Deleting the vessel deletes its director, and with it the LEEs.
template <class Vessel>
void destroyVessel(VESSEL* vessel) {
  delete static_cast<Vessel*>(vessel);
}

}  // namespace arm
