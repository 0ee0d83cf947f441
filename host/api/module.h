// Module entry points: the host calls them by name in every vessel module.
#pragma once

#include "handles.h"
#include "win_subset.h"

class VESSEL;

#define DLLCLBK extern "C" __attribute__((visibility("default")))

// The version of the host interface a module was built for.
constexpr int HOST_INTERFACE_VERSION = 1;

DLLCLBK void InitModule(HINSTANCE hModule);
DLLCLBK void ExitModule(HINSTANCE hModule);
DLLCLBK VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel);
DLLCLBK void ovcExit(VESSEL* vessel);
DLLCLBK const char* ModuleDate();
DLLCLBK int GetModuleVersion();
