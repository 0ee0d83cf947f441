// The module's entry points: the host calls them by name.
#include <new>

#include "module_instance.h"
#include "orbiter_api.h"
#include "ostrel.h"

namespace ostrel {

HINSTANCE moduleInstance = nullptr;

}  // namespace ostrel

DLLCLBK void InitModule(HINSTANCE hModule) { ostrel::moduleInstance = hModule; }

DLLCLBK void ExitModule(HINSTANCE hModule) {}

// A vessel that cannot be built in full is reported to the host as null: no
// exception crosses into the host.
DLLCLBK VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel) {
  try {
    return new (std::nothrow) Ostrel(hVessel, flightModel);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

DLLCLBK void ovcExit(VESSEL* vessel) { delete static_cast<Ostrel*>(vessel); }

DLLCLBK const char* ModuleDate() { return __DATE__; }
