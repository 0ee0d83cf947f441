// A vessel of a module-less class: what its config gives. The host keeps
// the scenario lines it does not know and writes them back with its own.
#pragma once

#include "vessel.h"

namespace host {

class GenericVessel : public VESSEL3 {
 public:
  using VESSEL3::VESSEL3;
};

}  // namespace host
