// What the station arm's operator interface has that the module arm's has
// not, or has otherwise: its joint names and counts in texts, its cameras
// with their names, and the Alt keys that turn the boom cameras.
#pragma once

#include <array>

#include "geometry.h"
#include "key_commands.h"

namespace tavrik {

constexpr const char* HUD_JOINT_HEADER = "   SR      SY      SP      EP      WP      WY      WR";
constexpr const char* JOINT_TARGETS_BOX_TITLE = "SR    SY    SP    EP    WP    WY    WR";
constexpr const char* SINGLE_JOINT_BOX_TITLE = "Joint (1-7) and Value (degrees)";

// The LEE2 camera's distance from the LEE2 tip along the view (metres), from
// which the LEE-camera reticle is built.
inline const double LEE_CAMERA_TO_TIP = ROLL2_POS.z - LEE2_CAM_POS.z;

// Values of cameras.activeCamera, and the names shown when the view changes to them.
enum Camera : int { LEE_CAMERA, BOOM_A_CAMERA, BOOM_B_CAMERA };
constexpr std::array<const char*, 3> CAMERA_NAMES{"LEE camera", "Boom A camera", "Boom B camera"};
constexpr double CAMERA_NAME_SECONDS = 5.0;

// The Alt table turns the boom cameras: the keys held, by slot of
// cameras.boomCamKey.
constexpr arm::AltKeyTable ALT_KEY_TABLE = arm::AltKeyTable::Present;
enum BoomCameraKey : int { BOOM_CAMERA_TILT_UP, BOOM_CAMERA_TILT_DOWN, BOOM_CAMERA_PAN_LEFT, BOOM_CAMERA_PAN_RIGHT };

}  // namespace tavrik
