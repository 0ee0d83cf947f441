// Entry glue every vessel module links in on our host, where it stands for
// the simulator's library: the version of the host interface the module was
// built against.
#include "OrbiterAPI.h"

namespace {

constexpr int HOST_INTERFACE_VERSION = 1;

}  // namespace

DLLCLBK int GetModuleVersion() { return HOST_INTERFACE_VERSION; }
