// What the module arm's operator interface shows otherwise than the station
// arm's: its joint names and counts in texts, and its one LEE camera.
#pragma once

#include "geometry.h"
#include "key_commands.h"

namespace ostrel {

constexpr const char* HUD_JOINT_HEADER = "   SY      SP      EP      WP      WY      WR";
constexpr const char* JOINT_TARGETS_BOX_TITLE = "SY    SP    EP    WP    WY    WR";
constexpr const char* SINGLE_JOINT_BOX_TITLE = "Joint (1-6) and Value (degrees)";

// The LEE camera's distance from the LEE tip along the view (metres), from
// which the reticle is built.
inline const double LEE_CAMERA_TO_TIP = WR_POS.z - CAM_POS.z;
constexpr const char* CAMERA_NAME = "LEE camera";

// The arm has no cameras to turn: Alt keys are left to the host.
constexpr arm::AltKeyTable ALT_KEY_TABLE = arm::AltKeyTable::Absent;

}  // namespace ostrel
