#include "generic_vessel.h"

#include "host_vessel.h"
#include <string>

#include "oapi.h"

namespace host {

void GenericVessel::clbkSaveState(FILEHANDLE scn) {
  VESSEL3::clbkSaveState(scn);
  for (const std::string& line : GetHandle()->keptLines) oapiWriteLine(scn, ("  " + line).c_str());
}

}  // namespace host
