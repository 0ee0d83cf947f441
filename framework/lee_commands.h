// The operator's commands to the arm's operating LEE, from the keyboard and
// from the control dialog alike.
//
// Vessel supplies operatingLee() (its free, operating LEE, with
// targetAttachment, Grapple() and Release()) and operatingLeeLight().
#pragma once

#include "OrbiterAPI.h"

namespace arm {

// Releases what the LEE holds, else tries to grapple what is in reach.
template <class Vessel>
void toggleGrapple(Vessel& vessel) {
  auto& lee = vessel.operatingLee();
  if (lee.targetAttachment)
    lee.Release();
  else
    lee.Grapple();
}

// The light goes off if it is on, else on; the dialog's light button shows
// the change after the next post-step.
template <class Vessel>
void switchLeeLight(Vessel& vessel) {
  LightEmitter& light = vessel.operatingLeeLight();
  light.Activate(!light.IsActive());
}

}  // namespace arm
