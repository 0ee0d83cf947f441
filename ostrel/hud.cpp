// The module arm's head-up display: the shared text block, the LEE's state
// and the alignment reticle of the LEE camera, the arm's only camera.
#include "hud_reticle.h"
#include "hud_text.h"
#include "lee_system.h"
#include "operator_interface.h"
#include "ostrel.h"

namespace ostrel {

bool Ostrel::clbkDrawHUD(int /*mode*/, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
  arm::HudText text(*skp, *hps);
  arm::printArmHudText(text, *this, HUD_JOINT_HEADER);
  text.print(10, "%s", lee->targetAttachment ? "LEE - Latched" : "LEE - Open");
  arm::drawLeeCameraReticle(*skp, *hps, LEE_CAMERA_TO_TIP);
  return true;
}

}  // namespace ostrel
