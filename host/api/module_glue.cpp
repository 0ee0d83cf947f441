// Entry glue every vessel module links in: the interface version it was
// built against.
#include "module.h"

DLLCLBK int GetModuleVersion() { return HOST_INTERFACE_VERSION; }
