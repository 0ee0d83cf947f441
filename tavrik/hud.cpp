// The station arm's head-up display: the shared text block, both LEEs' roles
// and, while the view is the LEE camera, the alignment reticle.
#include "hud_reticle.h"
#include "hud_text.h"
#include "lee_system.h"
#include "operator_interface.h"
#include "tavrik.h"

namespace tavrik {

bool Tavrik::clbkDrawHUD(int /*mode*/, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
  arm::HudText text(*skp, *hps);
  arm::printArmHudText(text, *this, HUD_JOINT_HEADER);
  // LEEs are numbered from 1 for the operator.
  const int operatingNumber = activeLee + 1;
  if (operatingLee().targetAttachment)
    text.print(10, "LEE%d - Latched", operatingNumber);
  else
    text.print(10, "LEE%d - Open", operatingNumber);
  text.print(11, "LEE%d - BASE", 2 - activeLee);
  if (cameras.activeCamera == LEE_CAMERA) arm::drawLeeCameraReticle(*skp, *hps, LEE_CAMERA_TO_TIP);
  return true;
}

}  // namespace tavrik
