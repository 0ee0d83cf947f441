// Geometry of the module arm's mesh "Ostrel", in the mesh frame (metres).
//
// The straight arm lies along z: the shoulder at negative z, the LEE at
// positive z; the elbow pivot lies in the plane z = 0.
#pragma once

#include "OrbiterAPI.h"

namespace ostrel {

constexpr VECTOR3 MOUNT_POS{{0.247, 0.469, -3.983}};  // where the arm hangs on its module
constexpr VECTOR3 SY_POS{{0.248, 0.25, -3.983}};      // shoulder yaw; origin of the shoulder frame
constexpr VECTOR3 SP_POS{{0.671, 0.25, -3.983}};
constexpr VECTOR3 EP_POS{{0.262, 0.25, 0}};
constexpr VECTOR3 WP_POS{{-0.188, 0.25, 3.797}};
constexpr VECTOR3 WY_POS{{-0.188, 0.25, 4.119}};
constexpr VECTOR3 WR_POS{{-0.188, 0.665, 5.43}};      // wrist roll: the LEE tip point
constexpr VECTOR3 CAM_POS{{-0.188, 0.907, 4.729}};
constexpr VECTOR3 LIGHT_POS{{-0.188, 1.005, 4.72}};

// Link lengths of the kinematic chain, with the signs of their definitions.
inline const double SHOULDER_OFFSET = WR_POS.x - SY_POS.x;  // -0.436
inline const double UPPER_BOOM = EP_POS.z - SP_POS.z;       // 3.983
inline const double LOWER_BOOM = WP_POS.z - EP_POS.z;       // 3.797
inline const double WRIST_SPACING = WY_POS.z - WP_POS.z;    // 0.322
inline const double WRIST_DROP = WY_POS.y - WR_POS.y;       // -0.415
inline const double WRIST_REACH = WR_POS.z - WY_POS.z;      // 1.311

constexpr const char* LEE_ATTACHMENT_ID = "GS";

}  // namespace ostrel
