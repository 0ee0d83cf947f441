// The module arm's mesh "Ostrel", with its parts in the groups its rig turns.
#pragma once

#include "mesh.h"

namespace meshgen {

namespace ostrel_groups {
constexpr int SHOULDER_YAW_HOUSING = 0;
constexpr int UPPER_BOOM = 1;  // with the shoulder pitch housing
constexpr int LOWER_BOOM = 2;  // with the elbow housing
constexpr int WRIST_PITCH_HOUSING = 3;
constexpr int WRIST_LINK = 4;  // wrist pitch to wrist yaw
constexpr int WRIST_YAW_HOUSING = 5;
constexpr int LEE = 6;         // with its roll housing, camera and light
constexpr int BASE_PLATE = 7;  // on the module; no joint turns it
constexpr int COUNT = 8;
}  // namespace ostrel_groups

Mesh buildOstrelMesh();

}  // namespace meshgen
