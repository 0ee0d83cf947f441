// The operator's commands that the keyboard and the control dialog share:
// to the arm's operating LEE, and of the reference frame and the grapple
// point display.
//
// Vessel supplies operatingLee() (its free, operating LEE, with
// targetAttachment, Grapple() and Release()), operatingLeeLight() and
// settings (OperatorSettings, arm_state.h).
#pragma once

#include "OrbiterAPI.h"
#include "reference_frame.h"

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

// The light goes off if it is on, else on.
template <class Vessel>
void switchLeeLight(Vessel& vessel) {
  LightEmitter& light = vessel.operatingLeeLight();
  light.Activate(!light.IsActive());
}

// The end effector is driven and read out along the other frame's axes.
template <class Vessel>
void switchReferenceFrame(Vessel& vessel) {
  vessel.settings.refFrame = vessel.settings.refFrame == EE_FRAME ? SHOULDER_FRAME : EE_FRAME;
}

// The new value is also the host's grapple-point display.
template <class Vessel>
void toggleGrapplePoints(Vessel& vessel) {
  vessel.settings.showGrapplePoints = !vessel.settings.showGrapplePoints;
  oapiSetShowGrapplePoints(vessel.settings.showGrapplePoints);
}

}  // namespace arm
