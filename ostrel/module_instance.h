// The module's instance handle, kept from InitModule: the host's dialog
// service opens and finds the module's dialogs by it.
#pragma once

#include <windows.h>

namespace ostrel {

extern HINSTANCE moduleInstance;

}  // namespace ostrel
