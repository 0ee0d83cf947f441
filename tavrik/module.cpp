// The module's entry points: the host calls them by name. The one file of
// the module that defines ORBITER_MODULE, so that the simulator's header
// gives the module its build-date export.
#define ORBITER_MODULE

#include "module_instance.h"
#include "OrbiterAPI.h"
#include "tavrik.h"
#include "vessel_entry.h"

namespace tavrik {

HINSTANCE moduleInstance = nullptr;

}  // namespace tavrik

DLLCLBK void InitModule(HINSTANCE hModule) { tavrik::moduleInstance = hModule; }

DLLCLBK void ExitModule(HINSTANCE) {}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel) {
  return arm::createVessel<tavrik::Tavrik>(hVessel, flightModel);
}

DLLCLBK void ovcExit(VESSEL* vessel) { arm::destroyVessel<tavrik::Tavrik>(vessel); }
