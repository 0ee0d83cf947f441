/*
 * Saves the base class's state first, then the vessel's kept lines, indented by two spaces.
 */
#include "generic_vessel.h"

#include <string>

#include "OrbiterAPI.h"
#include "host_vessel.h"

namespace host {

void GenericVessel::clbkSaveState(FILEHANDLE scn) {
  VESSEL3::clbkSaveState(scn);
  for (std::string line : vesselOf(this)->keptLines) oapiWriteLine(scn, line.insert(0, "  ").data());
}

}  // namespace host
