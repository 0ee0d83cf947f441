// The station arm's mesh "TavrikF", with its parts in the groups its rig
// turns: each joint housing is a solid of revolution about its joint's axis,
// so it looks the same at every angle of the joint it turns with.
#pragma once

#include "lee_model.h"
#include "mesh.h"

namespace meshgen {

namespace tavrik_groups {
constexpr int LEE1_FIRST = 0;  // LEE_PART_COUNT groups in LeePart order: the fixed LEE1 end
constexpr int ROLL1_HOUSING = 21;
constexpr int YAW1_HOUSING = 22;
constexpr int PITCH1_HOUSING = 23;
constexpr int BOOM_A_TUBE = 24;
constexpr int BOOM_A_SHOULDER_COLLAR = 25;
constexpr int BOOM_A_CAMERA_PAN = 26;
constexpr int BOOM_A_CAMERA_HEAD = 27;
constexpr int FOLD_A_BARREL = 28;
constexpr int BOOM_A_ELBOW_COLLAR = 29;
constexpr int FOLD_A_LUGS = 30;
constexpr int FOLD_A_ARM = 31;
constexpr int FOLD_A_OUTRIGGER = 32;
constexpr int FOLD_B_BARREL = 33;
constexpr int ELBOW_HOUSING = 34;
constexpr int FOLD_B_ARM = 35;
constexpr int BOOM_B_CAMERA_PAN = 36;
constexpr int BOOM_B_CAMERA_HEAD = 37;
constexpr int FOLD_B_OUTRIGGER = 38;
constexpr int BOOM_B_TUBE = 39;
constexpr int BOOM_B_COLLARS = 40;
constexpr int FOLD_B_LUGS = 41;
constexpr int PITCH2_HOUSING = 42;
constexpr int YAW2_HOUSING = 43;
constexpr int LEE2_FIRST = 44;  // LEE_PART_COUNT groups in LeePart order, turned by roll 2
constexpr int COUNT = LEE2_FIRST + LEE_PART_COUNT;
static_assert(COUNT == 65, "the rig turns groups 0 to 64");
}  // namespace tavrik_groups

Mesh buildTavrikMesh();

}  // namespace meshgen
