// A vessel of a module-less class: what its config gives. The host keeps
// the scenario lines it does not know and writes them back with its own.
#pragma once

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace host {

class GenericVessel final : public VESSEL3 {
 public:
  using VESSEL3::VESSEL3;
};

}  // namespace host
