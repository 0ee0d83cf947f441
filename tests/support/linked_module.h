// The entry points of the vessel module linked into a test binary, so the
// host can run it in-process without loading a library.
#pragma once

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "module_library.h"
#include "module_resources.h"

// The entry points the linked module defines.
DLLCLBK void InitModule(HINSTANCE hModule);
DLLCLBK void ExitModule(HINSTANCE hModule);
DLLCLBK VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel);
DLLCLBK void ovcExit(VESSEL* vessel);
DLLCLBK char* ModuleDate();

namespace test_support {

inline host::ModuleEntryPoints linkedModuleEntries() {
  host::ModuleEntryPoints entries;
  entries.initModule = &InitModule;
  entries.exitModule = &ExitModule;
  entries.ovcInit = &ovcInit;
  entries.ovcExit = &ovcExit;
  entries.resourceFiles = &ModuleResourceFiles;
  return entries;
}

}  // namespace test_support
