// The module arm's latching end effector (LEE) at its tip: the payload LEE
// of lee_payload.h. The arm never hangs on anything by its LEE, so it has no
// base fixtures.
#pragma once

#include "lee_payload.h"

namespace ostrel {

class Ostrel;

class LEESystem : public arm::PayloadLee<Ostrel> {
 public:
  // `identifier` is the identifier of the LEE's attachment point.
  using PayloadLee::PayloadLee;

  // Creates the payload point at the tip of the straight arm; the vessel's
  // base placement moves it with the tip. Called as the vessel is made, so
  // that the point exists when the simulator applies a scenario's
  // attachments, before post-creation.
  void createAttachmentPoints();
};

}  // namespace ostrel
