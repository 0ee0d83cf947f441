// The module's entry points: the host calls them by name.
#include "module_instance.h"
#include "orbiter_api.h"
#include "tavrik.h"
#include "vessel_entry.h"

namespace tavrik {

HINSTANCE moduleInstance = nullptr;

}  // namespace tavrik

DLLCLBK void InitModule(HINSTANCE hModule) { tavrik::moduleInstance = hModule; }

DLLCLBK void ExitModule(HINSTANCE hModule) {}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel) { return arm::createVessel<Tavrik>(hVessel, flightModel); }

DLLCLBK void ovcExit(VESSEL* vessel) { arm::destroyVessel<Tavrik>(vessel); }

DLLCLBK const char* ModuleDate() { return __DATE__; }
