// Geometry of the station arm's mesh "TavrikF", in the mesh frame (metres).
//
// The straight arm lies along z: the LEE1 end at negative z, the LEE2 end at
// positive z, the elbow pivot at the origin. The two booms differ by 1 mm and
// the ends are not mirror images to the millimetre; the values are exact.
#pragma once

#include <cmath>

#include "OrbiterAPI.h"

namespace tavrik {

constexpr VECTOR3 ROLL1_POS{{0.826, 0.703, -8.605}};   // roll pivot at the LEE1 end; LEE points start here
constexpr VECTOR3 YAW1_POS{{0.826, 0.703, -7.298}};    // yaw pivot on the LEE1 side
constexpr VECTOR3 PITCH1_POS{{0, 0, -7.298}};          // pitch pivot on the LEE1 side
constexpr VECTOR3 ELBOW_POS{{0, 0, 0}};                // elbow pitch pivot
constexpr VECTOR3 PITCH2_POS{{0, 0, 7.299}};           // pitch pivot on the LEE2 side
constexpr VECTOR3 YAW2_POS{{-0.829, 0.703, 7.299}};    // yaw pivot on the LEE2 side
constexpr VECTOR3 ROLL2_POS{{-0.829, 0.703, 8.605}};   // roll pivot at the LEE2 end: the tip point
constexpr VECTOR3 LEE1_CAM_POS{{0.826, 0.985, -8.217}};
constexpr VECTOR3 LEE2_CAM_POS{{-0.826, 0.985, 8.217}};
constexpr VECTOR3 LEE1_LIGHT_POS{{0.828, 1.033, -8.217}};
constexpr VECTOR3 LEE2_LIGHT_POS{{-0.832, 1.033, 8.217}};

// Boom camera pivots and the camera points the boom tilts carry (position,
// position + view direction, position + up).
constexpr VECTOR3 FOLD_A_POS{{0, 0.245, -3.65}};
constexpr VECTOR3 FOLD_B_POS{{0, -0.245, 3.65}};
constexpr VECTOR3 BOOM_A_PAN_POS{{0.705, -0.024, -2.835}};
constexpr VECTOR3 BOOM_A_TILT_POS{{0.677, 0.027, -2.835}};
constexpr VECTOR3 BOOM_B_PAN_POS{{-0.709, 0.02, 2.84}};
constexpr VECTOR3 BOOM_B_TILT_POS{{-0.681, 0.071, 2.84}};
constexpr VECTOR3 BOOM_A_CAM_POINTS[3] = {{{0.645, 0.081, -2.948}}, {{0.645, 0.081, -3.948}}, {{1.645, 0.081, -2.948}}};
constexpr VECTOR3 BOOM_B_CAM_POINTS[3] = {{{-0.645, 0.125, 2.953}}, {{-0.645, 0.125, 3.953}}, {{-1.645, 0.125, 2.953}}};

// Link lengths of the kinematic chain, derived from the pivots above.
inline const double SIDE_OFFSET = YAW1_POS.x - ROLL2_POS.x;            // 1.655
inline const double ROLL1_TO_YAW1 = dist(ROLL1_POS, YAW1_POS);         // 1.307
inline const double BOOM1_LENGTH = dist(PITCH1_POS, ELBOW_POS);        // 7.298
inline const double BOOM2_LENGTH = dist(ELBOW_POS, PITCH2_POS);        // 7.299
inline const double YAW1_HEIGHT = YAW1_POS.y - PITCH1_POS.y;           // 0.703
inline const double YAW2_HEIGHT = YAW2_POS.y - PITCH2_POS.y;           // 0.703
inline const double YAW2_TO_ROLL2 = dist(YAW2_POS, ROLL2_POS);         // 1.306

// Identifier of both LEEs' attachment points.
constexpr const char* LEE_ATTACHMENT_ID = "GS";

}  // namespace tavrik
