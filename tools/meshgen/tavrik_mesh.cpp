#include "tavrik_mesh.h"

#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

#include "materials.h"
#include "primitives.h"
#include "tavrik/geometry.h"

namespace meshgen {
namespace {

using namespace tavrik;
namespace g = tavrik_groups;

constexpr double HOUSING_RADIUS = 0.25;  // pitch, yaw and elbow joints
constexpr double BOOM_RADIUS = 0.2;      // the fold hinges sit just above the boom surface
// The booms run either side of the elbow's centre so that they lie side by
// side, not through each other, with the elbow at ±180°.
constexpr double BOOM_A_X = 0.25;
constexpr double BOOM_B_X = -0.25;
constexpr double LEE_RADIUS = 0.23;
constexpr double LEE_LENGTH = 0.76;  // snare face to the roll stator's inner face

constexpr double CAMERA_HEAD_HALF_WIDTH = 0.08;  // across the boom
constexpr double CAMERA_HEAD_HALF_DEPTH = 0.14;  // along the view, lens included
constexpr double CAMERA_LENS_LENGTH = 0.04;

double sign(double value) { return value < 0 ? -1.0 : 1.0; }

struct GroupName {
  int index;
  const char* label;
  MaterialId material;
};

constexpr GroupName ARM_GROUPS[] = {
    {g::ROLL1_HOUSING, "roll1_housing", DARK},
    {g::YAW1_HOUSING, "yaw1_housing", DARK},
    {g::PITCH1_HOUSING, "pitch1_housing", DARK},
    {g::BOOM_A_TUBE, "boomA_tube", WHITE},
    {g::BOOM_A_SHOULDER_COLLAR, "boomA_shoulder_collar", DARK},
    {g::BOOM_A_CAMERA_PAN, "boomA_camera_pan", DARK},
    {g::BOOM_A_CAMERA_HEAD, "boomA_camera_head", WHITE},
    {g::FOLD_A_BARREL, "foldA_barrel", DARK},
    {g::BOOM_A_ELBOW_COLLAR, "boomA_elbow_collar", DARK},
    {g::FOLD_A_LUGS, "foldA_lugs", DARK},
    {g::FOLD_A_ARM, "foldA_arm", WHITE},
    {g::FOLD_A_OUTRIGGER, "foldA_outrigger", WHITE},
    {g::FOLD_B_BARREL, "foldB_barrel", DARK},
    {g::ELBOW_HOUSING, "elbow_housing", DARK},
    {g::FOLD_B_ARM, "foldB_arm", WHITE},
    {g::BOOM_B_CAMERA_PAN, "boomB_camera_pan", DARK},
    {g::BOOM_B_CAMERA_HEAD, "boomB_camera_head", WHITE},
    {g::FOLD_B_OUTRIGGER, "foldB_outrigger", WHITE},
    {g::BOOM_B_TUBE, "boomB_tube", WHITE},
    {g::BOOM_B_COLLARS, "boomB_collars", DARK},
    {g::FOLD_B_LUGS, "foldB_lugs", DARK},
    {g::PITCH2_HOUSING, "pitch2_housing", DARK},
    {g::YAW2_HOUSING, "yaw2_housing", DARK},
};

// One end of the arm: its LEE, roll, yaw and pitch joints.
struct WristEnd {
  const char* name;
  VECTOR3 roll, yaw, pitch, camera, light;
  VECTOR3 outward;  // the way the LEE faces
  int leeFirst;
  int rollHousing;  // group of the roll joint's half on the yaw side
  int yawHousing;
  int pitchHousing;
  double boomX;
};

void buildWristEnd(Mesh& mesh, const WristEnd& end) {
  const LeeSpec lee{end.roll, end.outward, end.camera, end.light, LEE_RADIUS, LEE_LENGTH};
  std::vector<Group> parts = buildLeeParts(lee, end.name);
  for (int part = 0; part < LEE_PART_COUNT; ++part) mesh.groups[end.leeFirst + part] = std::move(parts[part]);
  addRollHousing(mesh.groups[end.rollHousing], lee, dist(end.roll, end.yaw) - HOUSING_RADIUS + JOIN_OVERLAP);

  // Tall enough to take both the roll housing above and the pitch housing beside it.
  addCylinder(mesh.groups[end.yawHousing], alongY(end.yaw, end.pitch.y - HOUSING_RADIUS),
              alongY(end.yaw, end.yaw.y + HOUSING_RADIUS), HOUSING_RADIUS);

  // From the far side of the boom to the yaw housing; nothing on the boom's
  // other side, where the other end's pitch housing comes to lie at EP ±180°.
  const double towardYaw = sign(end.yaw.x - end.boomX);
  addCylinder(mesh.groups[end.pitchHousing], alongX(end.pitch, end.boomX - towardYaw * BOOM_RADIUS),
              alongX(end.pitch, end.yaw.x - towardYaw * (HOUSING_RADIUS - JOIN_OVERLAP)), HOUSING_RADIUS);
}

struct Boom {
  double x;
  double pitchZ, elbowZ;
  VECTOR3 foldHinge;
  int tube, pitchCollar, elbowCollar, lugs;
};

void buildBoom(Mesh& mesh, const Boom& boom) {
  const double towardElbow = sign(boom.elbowZ - boom.pitchZ);
  const VECTOR3 axis{{boom.x, ELBOW_POS.y, 0}};
  // Tube ends sink into the housings far enough that the rim stays inside.
  const double tubeInset = 0.1;
  addCylinder(mesh.groups[boom.tube], alongZ(axis, boom.pitchZ + towardElbow * tubeInset),
              alongZ(axis, boom.elbowZ - towardElbow * tubeInset), BOOM_RADIUS);

  const double collarRadius = 1.12 * BOOM_RADIUS;
  const double collarLength = 0.15;
  const double collarStart = HOUSING_RADIUS - JOIN_OVERLAP;
  addCylinder(mesh.groups[boom.pitchCollar], alongZ(axis, boom.pitchZ + towardElbow * collarStart),
              alongZ(axis, boom.pitchZ + towardElbow * (collarStart + collarLength)), collarRadius);
  addCylinder(mesh.groups[boom.elbowCollar], alongZ(axis, boom.elbowZ - towardElbow * collarStart),
              alongZ(axis, boom.elbowZ - towardElbow * (collarStart + collarLength)), collarRadius);

  // Two lugs on the boom either side of the fold hinge's barrel.
  const VECTOR3& hinge = boom.foldHinge;
  const double outward = sign(hinge.y);
  for (double side : {-1.0, 1.0}) {
    addAlignedBox(mesh.groups[boom.lugs], {{boom.x + side * 0.1, outward * (BOOM_RADIUS - 0.03), hinge.z - 0.05}},
                  {{boom.x + side * 0.14, hinge.y + outward * 0.04, hinge.z + 0.05}});
  }
}

// A pan-and-tilt camera on a bracket that folds about a hinge on the boom.
struct BoomCamera {
  VECTOR3 foldHinge, pan, tilt;
  const VECTOR3* points;  // camera position, position + view direction, position + up
  double boomX;
  int barrel, arm, outrigger, panBody, head;
};

void buildBoomCameraBracket(Mesh& mesh, const BoomCamera& camera) {
  const VECTOR3& hinge = camera.foldHinge;
  const double outward = sign(hinge.y);
  const double towardCamera = sign(camera.pan.x - camera.boomX);
  const double toward = sign(camera.pan.z - hinge.z);
  // The barrel rests on the boom; the bracket is as thick as the barrel and
  // centred on the hinge line, so a half turn lays it on the boom again.
  const double barrelRadius = std::fabs(hinge.y) - BOOM_RADIUS;
  const double bandLow = hinge.y - barrelRadius;
  const double bandHigh = hinge.y + barrelRadius;

  addCylinder(mesh.groups[camera.barrel], alongX(hinge, camera.boomX - 0.1), alongX(hinge, camera.boomX + 0.1),
              barrelRadius, 12);
  addAlignedBox(mesh.groups[camera.arm], {{camera.boomX - 0.05, bandLow, hinge.z}},
                {{camera.boomX + 0.05, bandHigh, camera.pan.z + toward * 0.06}});

  const double plateInner = camera.boomX + towardCamera * (BOOM_RADIUS + 0.01);
  const double plateOuter = plateInner + towardCamera * 0.04;
  Group& outrigger = mesh.groups[camera.outrigger];
  addAlignedBox(outrigger, {{camera.boomX, bandLow, camera.pan.z - 0.05}},
                {{plateInner, bandHigh, camera.pan.z + 0.05}});
  addAlignedBox(outrigger, {{plateInner, hinge.y + outward * barrelRadius, camera.pan.z - 0.06}},
                {{plateOuter, camera.pan.y - outward * 0.07, camera.pan.z + 0.06}});

  const double headInner = camera.tilt.x - towardCamera * CAMERA_HEAD_HALF_WIDTH;
  addCylinder(mesh.groups[camera.panBody], alongX(camera.pan, plateOuter), alongX(camera.pan, headInner), 0.06, 12);
}

// The head is centred on the tilt axis, lens included; the camera point lies in the lens.
void buildBoomCameraHead(Mesh& mesh, const BoomCamera& camera) {
  const VECTOR3& position = camera.points[0];
  const VECTOR3 view = unit(camera.points[1] - position);
  assert(std::fabs(view.z) > 0.999);  // the cameras look along the boom at their rest pose
  const double back = camera.tilt.z - view.z * CAMERA_HEAD_HALF_DEPTH;
  const double lensBase = camera.tilt.z + view.z * (CAMERA_HEAD_HALF_DEPTH - CAMERA_LENS_LENGTH);
  const double front = camera.tilt.z + view.z * CAMERA_HEAD_HALF_DEPTH;

  Group& head = mesh.groups[camera.head];
  addAlignedBox(head, {{camera.tilt.x - CAMERA_HEAD_HALF_WIDTH, camera.pan.y - 0.07, back}},
                {{camera.tilt.x + CAMERA_HEAD_HALF_WIDTH, position.y + 0.035, lensBase}});
  addCylinder(head, alongZ(position, lensBase), alongZ(position, front), 0.03, 12);
}

}  // namespace

Mesh buildTavrikMesh() {
  Mesh mesh{std::vector<Group>(g::COUNT), standardMaterials()};
  for (const GroupName& name : ARM_GROUPS) mesh.groups[name.index] = makeGroup(name.label, name.material);

  buildWristEnd(mesh, {"LEE1", ROLL1_POS, YAW1_POS, PITCH1_POS, LEE1_CAM_POS, LEE1_LIGHT_POS, _V(0, 0, -1),
                       g::LEE1_FIRST, g::ROLL1_HOUSING, g::YAW1_HOUSING, g::PITCH1_HOUSING, BOOM_A_X});
  // Roll 2 turns the whole LEE2 end, so its roll housing travels with the LEE.
  buildWristEnd(mesh, {"LEE2", ROLL2_POS, YAW2_POS, PITCH2_POS, LEE2_CAM_POS, LEE2_LIGHT_POS, _V(0, 0, 1),
                       g::LEE2_FIRST, g::LEE2_FIRST + LEE_ROLL_STATOR, g::YAW2_HOUSING, g::PITCH2_HOUSING, BOOM_B_X});

  buildBoom(mesh, {BOOM_A_X, PITCH1_POS.z, ELBOW_POS.z, FOLD_A_POS, g::BOOM_A_TUBE, g::BOOM_A_SHOULDER_COLLAR,
                   g::BOOM_A_ELBOW_COLLAR, g::FOLD_A_LUGS});
  buildBoom(mesh, {BOOM_B_X, PITCH2_POS.z, ELBOW_POS.z, FOLD_B_POS, g::BOOM_B_TUBE, g::BOOM_B_COLLARS,
                   g::BOOM_B_COLLARS, g::FOLD_B_LUGS});
  addCylinder(mesh.groups[g::ELBOW_HOUSING], alongX(ELBOW_POS, BOOM_B_X - BOOM_RADIUS - 0.05),
              alongX(ELBOW_POS, BOOM_A_X + BOOM_RADIUS + 0.05), HOUSING_RADIUS);

  const BoomCamera cameras[2] = {
      {FOLD_A_POS, BOOM_A_PAN_POS, BOOM_A_TILT_POS, BOOM_A_CAM_POINTS, BOOM_A_X, g::FOLD_A_BARREL, g::FOLD_A_ARM,
       g::FOLD_A_OUTRIGGER, g::BOOM_A_CAMERA_PAN, g::BOOM_A_CAMERA_HEAD},
      {FOLD_B_POS, BOOM_B_PAN_POS, BOOM_B_TILT_POS, BOOM_B_CAM_POINTS, BOOM_B_X, g::FOLD_B_BARREL, g::FOLD_B_ARM,
       g::FOLD_B_OUTRIGGER, g::BOOM_B_CAMERA_PAN, g::BOOM_B_CAMERA_HEAD},
  };
  for (const BoomCamera& camera : cameras) {
    buildBoomCameraBracket(mesh, camera);
    buildBoomCameraHead(mesh, camera);
  }
  return mesh;
}

}  // namespace meshgen
