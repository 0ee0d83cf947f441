// The station arm's cameras: the boom cameras' pan and tilt, and where the
// host's internal camera is put for each view.
#include <gtest/gtest.h>

#include <cmath>

#include "frame_math.h"
#include "host_queries.h"
#include "operator_keys.h"
#include "tavrik/geometry.h"
#include "tavrik/operator_interface.h"
#include "vessel_query.h"

using namespace tavrik;

namespace {

class Cameras : public OperatorTest {
 protected:
  // The base SetUp comes first, because loading the arm needs the options and folder it prepares.
  // The single frame lets the arm run once before a test looks at it.
  void SetUp() override {
    OperatorTest::SetUp();
    loadArm();
    sim().step(0.02);
  }
  const host::CameraSetting& camera() { return armVessel().camera; }
  // Camera points are given in the mesh frame and the host's camera in the vessel frame; adding
  // this offset converts one to the other.
  VECTOR3 meshOffset() {
    VECTOR3 offset{0, 0, 0};
    arm->GetMeshOffset(arm->mesh.armMeshIndex, offset);
    return offset;
  }
  // Holds Alt + the keys for `seconds` of frames of 0.1 s.
  void holdAlt(std::initializer_list<int> keys, double seconds) {
    // Alt goes down before the other keys and up after them, so they count as Alt combinations for
    // the whole time. Everything is released at the end, which lets a test call this several
    // times.
    press(OAPI_KEY_LALT);
    for (int key : keys) ASSERT_TRUE(press(key));
    run(seconds, 0.1);
    for (int key : keys) release(key);
    release(OAPI_KEY_LALT);
  }
};

TEST_F(Cameras, BoomCamerasStopAtTheirLimits) {
  arm->cameras.activeCamera = BOOM_A_CAMERA;
  // Starts near the limit to keep the run short: 0.5 s at 6 deg/s gives 173, and 10 s more would
  // reach 233 without the stop at 175.
  arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_A_PAN] = 170;
  holdAlt({OAPI_KEY_RIGHT}, 0.5);
  EXPECT_NEAR(arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_A_PAN], 173, 1e-9) << "6 deg/s";
  holdAlt({OAPI_KEY_RIGHT}, 10);
  EXPECT_EQ(arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_A_PAN], 175.0);
  EXPECT_EQ(arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_B_PAN], 0.0) << "only the active camera turns";

  arm->cameras.activeCamera = BOOM_B_CAMERA;
  // The tilt range is not symmetric, from -92 to 90 deg. Two seconds down from -90 would give
  // -102, and 40 s up from -92 would give 148, so both stops are reached.
  arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_B_TILT] = -90;
  holdAlt({OAPI_KEY_DOWN}, 2);
  EXPECT_EQ(arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_B_TILT], -92.0);
  holdAlt({OAPI_KEY_UP}, 40);
  EXPECT_EQ(arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_B_TILT], 90.0);
  holdAlt({OAPI_KEY_LEFT}, 60);
  EXPECT_EQ(arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_B_PAN], -175.0);
  EXPECT_EQ(arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_A_TILT], 0.0);
}

// Opposed keys do not cancel out: after one second both angles are at -6 deg, not 0.
TEST_F(Cameras, OfTwoOpposedKeysPanLeftAndTiltDownWin) {
  arm->cameras.activeCamera = BOOM_A_CAMERA;
  holdAlt({OAPI_KEY_RIGHT, OAPI_KEY_LEFT, OAPI_KEY_UP, OAPI_KEY_DOWN}, 1);
  EXPECT_NEAR(arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_A_PAN], -6, 1e-9);
  EXPECT_NEAR(arm->cameras.boomCamAngle[tavrik::Tavrik::BOOM_A_TILT], -6, 1e-9);
}

TEST_F(Cameras, TurningABoomCameraMovesItsPointsAndTheView) {
  arm->cameras.activeCamera = BOOM_A_CAMERA;
  // Choosing the camera by writing the field does not go through the keys, so the flag that asks
  // for a new placement is set by hand.
  arm->pose.cameraDirty = true;
  sim().step(0.02);
  const VECTOR3 before = camera().direction;
  holdAlt({OAPI_KEY_LEFT}, 1);
  // One more frame, so the view is placed from the final angles before it is compared with the
  // points.
  sim().step(0.02);
  EXPECT_FALSE(vectorNear(camera().direction, before, 1e-3)) << "the view follows the pan";
  const auto points = arm->boomCamPoints(BOOM_A_CAMERA);
  // The first point is where the camera sits and the second lies ahead of it on the line of sight.
  EXPECT_TRUE(vectorNear(camera().direction, points[1] - points[0], 1e-12));
  EXPECT_TRUE(vectorNear(camera().offset, points[0] + meshOffset(), 1e-12));
}

TEST_F(Cameras, TheLeeCameraSitsAtTheOperatingLee) {
  arm->pose.cameraDirty = true;
  sim().step(0.02);
  EXPECT_TRUE(vectorNear(camera().offset, arm->wristMarks().camera + meshOffset(), 1e-12));
  EXPECT_TRUE(vectorNear(camera().direction, {0, 0, 1}, 1e-12));
  EXPECT_NEAR(camera().tilt, 0, 1e-12);

  // LEE1 operating, as after a base switch.
  arm->activeLee = 0;
  arm->baseLee = 1;
  arm->pose.cameraDirty = true;
  // The view angle and the turning range get non-zero values first, so the checks below prove that
  // the placement resets them.
  sim().ops().cockpitPolar = 0.3;
  armVessel().camera.range[0] = 1;
  sim().step(0.02);
  EXPECT_TRUE(vectorNear(camera().offset, LEE1_CAM_POS + meshOffset(), 1e-12));
  EXPECT_TRUE(vectorNear(camera().direction, {0, 0, -1}, 0));
  EXPECT_EQ(camera().tilt, 0.0);
  EXPECT_EQ(sim().ops().cockpitPolar, 0.0) << "looking straight along the default direction";
  EXPECT_EQ(camera().range[0], 0.0) << "not to be turned by hand";
  EXPECT_FALSE(arm->pose.cameraDirty);
}

TEST_F(Cameras, TheLeeCameraRollsWithTheWrist) {
  // No flag is set by hand here: the new placement has to follow from setJoint itself. The size of
  // the tilt is checked but not its sign, 30 deg being about 0.524 rad.
  ASSERT_TRUE(arm->setJoint(WR, 30));
  sim().step(0.02);
  EXPECT_NEAR(std::fabs(camera().tilt), 30 * RAD, 1e-9);
  EXPECT_TRUE(vectorNear(camera().offset, arm->wristMarks().camera + meshOffset(), 1e-12));
}

TEST_F(Cameras, InExternalViewThePlacementWaitsForTheInternalView) {
  sim().ops().internalView = false;
  // A copy, since camera() returns a reference to the live setting and would compare equal to
  // itself.
  const host::CameraSetting before = camera();
  press(OAPI_KEY_LCONTROL);
  // Ctrl+Down steps backwards through the cameras, so from the LEE camera it lands on Boom B.
  tap(OAPI_KEY_DOWN);
  release(OAPI_KEY_LCONTROL);
  EXPECT_EQ(host::asAnnotation(arm->cameras.cameraNote)->text, "Boom B camera") << "the name shows at once";
  run(0.5);
  EXPECT_TRUE(vectorNear(camera().offset, before.offset, 0));
  EXPECT_TRUE(vectorNear(camera().direction, before.direction, 0));
  // The flag has to stay set for as long as the external view lasts, or the placement would be
  // lost when the operator returns.
  EXPECT_TRUE(arm->pose.cameraDirty);

  sim().ops().internalView = true;
  // One frame in the internal view is enough to catch up and clear the flag.
  sim().step(0.02);
  EXPECT_TRUE(vectorNear(camera().offset, arm->boomCamPoints(BOOM_B_CAMERA)[0] + meshOffset(), 1e-12));
  EXPECT_FALSE(arm->pose.cameraDirty);
}

// The host learns the camera the operator chose from the arm itself, by the
// name the arm shows when the choice changes.
TEST_F(Cameras, TheHostsQuestionNamesTheChosenCamera) {
  // Asks the vessel anew at each call, so each answer reflects the choice at that moment.
  const auto cameraName = [this] { return host::askVessel(armVessel(), ARM_QUERY_CAMERA_NAME); };
  EXPECT_EQ(cameraName(), "LEE camera");
  press(OAPI_KEY_LCONTROL);
  // Three steps up go once round the cameras and end on the LEE camera again.
  for (const char* expected : {"Boom A camera", "Boom B camera", "LEE camera"}) {
    tap(OAPI_KEY_UP);
    EXPECT_EQ(cameraName(), expected);
  }
  release(OAPI_KEY_LCONTROL);
}

}  // namespace
