/*
 * Builds the arm's mesh from the joint positions in ostrel/geometry.h. The groups first get their
 * labels and materials, then three builders append boxes and cylinders to them by index. The
 * labelling has to come first, because assigning a group afterwards would discard its geometry.
 * The builders fill separate groups, so their own order does not matter.
 */
#include "ostrel_mesh.h"

#include "lee_model.h"
#include "materials.h"
#include "ostrel/geometry.h"
#include "primitives.h"

namespace meshgen {
namespace {

using namespace ostrel;
namespace g = ostrel_groups;

constexpr double HOUSING_RADIUS = 0.15;  // shoulder and elbow joints
constexpr double WRIST_RADIUS = 0.14;    // wrist pitch and yaw joints
constexpr double BOOM_RADIUS = 0.11;
// Each boom runs beside the elbow's centre, clear of the other at EP ±180°.
constexpr double UPPER_BOOM_X = 0.6;
// The boom surfaces span x = 0.49 to 0.71 and -0.03 to 0.19, which leaves 0.30 m between them.
constexpr double LOWER_BOOM_X = 0.08;
constexpr double BASE_PLATE_HALF_SIZE = 0.25;
constexpr double BASE_PLATE_THICKNESS = 0.04;  // below the mount point, which is its top face
constexpr double LEE_RADIUS = 0.18;
constexpr double LEE_LENGTH = 1.0;  // snare face to the roll stator's inner face

void buildShoulder(Mesh& mesh) {
  const double plateBottom = MOUNT_POS.y - BASE_PLATE_THICKNESS;
  addAlignedBox(mesh.groups[g::BASE_PLATE],
                {{MOUNT_POS.x - BASE_PLATE_HALF_SIZE, plateBottom, MOUNT_POS.z - BASE_PLATE_HALF_SIZE}},
                {{MOUNT_POS.x + BASE_PLATE_HALF_SIZE, MOUNT_POS.y, MOUNT_POS.z + BASE_PLATE_HALF_SIZE}});
  addCylinder(mesh.groups[g::SHOULDER_YAW_HOUSING], alongY(SY_POS, SP_POS.y - HOUSING_RADIUS),
              alongY(SY_POS, plateBottom), HOUSING_RADIUS);
}

void buildBooms(Mesh& mesh) {
  Group& upper = mesh.groups[g::UPPER_BOOM];
  // The pitch housing starts JOIN_OVERLAP inside the yaw housing's radius, at SY_POS.x + 0.12, and
  // ends 0.05 past the boom's far side, at x = 0.76.
  addCylinder(upper, alongX(SP_POS, SY_POS.x + HOUSING_RADIUS - JOIN_OVERLAP),
              alongX(SP_POS, UPPER_BOOM_X + BOOM_RADIUS + 0.05), HOUSING_RADIUS);
  // The zero is a placeholder: alongZ replaces z at both ends.
  const VECTOR3 upperAxis{{UPPER_BOOM_X, SP_POS.y, 0}};
  addCylinder(upper, alongZ(upperAxis, SP_POS.z), alongZ(upperAxis, EP_POS.z), BOOM_RADIUS);

  Group& lower = mesh.groups[g::LOWER_BOOM];
  // Spans x = -0.08 to 0.76, so one housing covers the ends of both booms; it turns with the lower
  // one.
  addCylinder(lower, alongX(EP_POS, LOWER_BOOM_X - BOOM_RADIUS - 0.05),
              alongX(EP_POS, UPPER_BOOM_X + BOOM_RADIUS + 0.05), HOUSING_RADIUS);
  const VECTOR3 lowerAxis{{LOWER_BOOM_X, EP_POS.y, 0}};
  addCylinder(lower, alongZ(lowerAxis, EP_POS.z), alongZ(lowerAxis, WP_POS.z), BOOM_RADIUS);
}

void buildWrist(Mesh& mesh) {
  // From beyond the link to beyond the lower boom.
  addCylinder(mesh.groups[g::WRIST_PITCH_HOUSING], alongX(WP_POS, WY_POS.x - WRIST_RADIUS),
              alongX(WP_POS, LOWER_BOOM_X + BOOM_RADIUS + 0.05), WRIST_RADIUS);
  // Each end runs 0.03 into a wrist housing, which needs WY_POS.z to be greater than WP_POS.z.
  addAlignedBox(mesh.groups[g::WRIST_LINK],
                {{WY_POS.x - 0.09, WP_POS.y - 0.09, WP_POS.z + WRIST_RADIUS - JOIN_OVERLAP}},
                {{WY_POS.x + 0.09, WP_POS.y + 0.09, WY_POS.z - WRIST_RADIUS + JOIN_OVERLAP}});

  const LeeSpec lee{WR_POS, {{0, 0, 1}}, CAM_POS, LIGHT_POS, LEE_RADIUS, LEE_LENGTH};
  // Reaches from below the link to above the roll housing.
  addCylinder(mesh.groups[g::WRIST_YAW_HOUSING], alongY(WY_POS, WY_POS.y - 0.15),
              alongY(WY_POS, WR_POS.y + LEE_RADIUS), WRIST_RADIUS);

  Group& leeGroup = mesh.groups[g::LEE];
  for (const Group& part : buildLeeParts(lee, "LEE")) appendGeometry(leeGroup, part);
  // The distance is taken at the roll axis's height, so a height offset between WR_POS and WY_POS
  // does not lengthen the housing. A distance of 0.5 would give 0.5 - 0.14 + 0.03 = 0.39.
  addRollHousing(leeGroup, lee, dist(WR_POS, alongY(WY_POS, WR_POS.y)) - WRIST_RADIUS + JOIN_OVERLAP);
}

}  // namespace

Mesh buildOstrelMesh() {
  Mesh mesh{std::vector<Group>(g::COUNT), standardMaterials()};
  mesh.groups[g::SHOULDER_YAW_HOUSING] = makeGroup("shoulder_yaw_housing", DARK);
  mesh.groups[g::UPPER_BOOM] = makeGroup("upper_boom", WHITE);
  mesh.groups[g::LOWER_BOOM] = makeGroup("lower_boom", WHITE);
  mesh.groups[g::WRIST_PITCH_HOUSING] = makeGroup("wrist_pitch_housing", DARK);
  mesh.groups[g::WRIST_LINK] = makeGroup("wrist_link", WHITE);
  mesh.groups[g::WRIST_YAW_HOUSING] = makeGroup("wrist_yaw_housing", DARK);
  mesh.groups[g::LEE] = makeGroup("LEE", GOLD);
  mesh.groups[g::BASE_PLATE] = makeGroup("base_plate", GREY);
  buildShoulder(mesh);
  buildBooms(mesh);
  buildWrist(mesh);
  return mesh;
}

}  // namespace meshgen
