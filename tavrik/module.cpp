// The module's entry points: the host calls them by name.
#include <new>

#include "module_instance.h"
#include "orbiter_api.h"
#include "tavrik.h"

namespace tavrik {

HINSTANCE moduleInstance = nullptr;

}  // namespace tavrik

DLLCLBK void InitModule(HINSTANCE hModule) { tavrik::moduleInstance = hModule; }

DLLCLBK void ExitModule(HINSTANCE hModule) {}

// A vessel that cannot be built in full is reported to the host as null: no
// exception crosses into the host.
DLLCLBK VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel) {
  try {
    return new (std::nothrow) Tavrik(hVessel, flightModel);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

DLLCLBK void ovcExit(VESSEL* vessel) { delete static_cast<Tavrik*>(vessel); }

DLLCLBK const char* ModuleDate() { return __DATE__; }
