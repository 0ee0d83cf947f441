// A vessel of a module-less class: what its config gives, and the scenario
// lines it does not know kept for the next save.
#pragma once

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace host {

class GenericVessel final : public VESSEL3 {
 public:
  using VESSEL3::VESSEL3;
  void clbkSaveState(FILEHANDLE scn) override;
};

}  // namespace host
