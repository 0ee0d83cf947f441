// The module's entry points: the host calls them by name.
#include "module_instance.h"
#include "orbiter_api.h"
#include "ostrel.h"
#include "vessel_entry.h"

namespace ostrel {

HINSTANCE moduleInstance = nullptr;

}  // namespace ostrel

DLLCLBK void InitModule(HINSTANCE hModule) { ostrel::moduleInstance = hModule; }

DLLCLBK void ExitModule(HINSTANCE hModule) {}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel) { return arm::createVessel<Ostrel>(hVessel, flightModel); }

DLLCLBK void ovcExit(VESSEL* vessel) { arm::destroyVessel<Ostrel>(vessel); }

DLLCLBK const char* ModuleDate() { return __DATE__; }
