// The station arm's keyboard commands: the modifier tables, the keys that act
// on press or on release, the fold toggle and the change of camera.
#include <gtest/gtest.h>

#include <vector>

#include "operator_keys.h"
#include "tavrik/lee_system.h"

using namespace tavrik;

namespace {

// Sends key presses and releases to the station arm and checks both what they change and whether
// the arm consumes them. The modifiers held at that moment choose the command table, and they stay
// held until a test releases them, so they carry over from one key to the next. Held keys leave
// their motion in jointKeyCmd, keyTrans or boomCamKey, and the matching release has to clear it.
// Toggles and camera changes act on release, while the input box and the dialog open on press.
class Keys : public OperatorTest {
 protected:
  void SetUp() override {
    OperatorTest::SetUp();
    loadArm();
    sim().step(0.02);
  }
  // Reads the host's annotation anew on each call, so an expired name shows up as an empty string.
  const std::string& cameraName() { return host::asAnnotation(arm->cameras.cameraNote)->text; }
};

TEST_F(Keys, SpeedStepsOnEachReleaseOnly) {
  EXPECT_TRUE(press(OAPI_KEY_S));
  EXPECT_EQ(arm->settings.armSpeed, 1) << "pressing alone changes nothing";
  EXPECT_TRUE(release(OAPI_KEY_S));
  EXPECT_EQ(arm->settings.armSpeed, 2);
  // The speed is 2 by now, so three more releases give 5 and 10 and then wrap round to 1.
  for (int expected : {5, 10, 1}) {
    scriptKey(OAPI_KEY_S, true);
    scriptKey(OAPI_KEY_S, false);
    EXPECT_EQ(arm->settings.armSpeed, expected);
  }
}

TEST_F(Keys, ModifiersChooseTheTable) {
  press(OAPI_KEY_LSHIFT);
  EXPECT_FALSE(press(OAPI_KEY_1)) << "Shift + 1";
  EXPECT_EQ(arm->keys.jointKeyCmd[SR], 0);
  release(OAPI_KEY_1);

  // The left Shift is still down, so this right Ctrl completes the pair; the left and right keys
  // of a modifier can be mixed.
  press(OAPI_KEY_RCONTROL);
  EXPECT_TRUE(press(OAPI_KEY_1)) << "Ctrl + Shift + 1";
  EXPECT_EQ(arm->keys.jointKeyCmd[SR], -1);
  // Half a second at speed 1 shows that the command really reaches the joint, not just the key
  // state.
  sim().step(0.5);
  EXPECT_DOUBLE_EQ(arm->pose.jointAngle[SR], -0.5) << "SR driven negative";
  EXPECT_TRUE(release(OAPI_KEY_1));
  EXPECT_EQ(arm->keys.jointKeyCmd[SR], 0);
  release(OAPI_KEY_RCONTROL);
  release(OAPI_KEY_LSHIFT);

  press(OAPI_KEY_RALT);
  EXPECT_FALSE(press(OAPI_KEY_1)) << "no joint keys in the Alt table";
  release(OAPI_KEY_1);
  release(OAPI_KEY_RALT);

  EXPECT_TRUE(press(OAPI_KEY_7));
  EXPECT_EQ(arm->keys.jointKeyCmd[WR], 1);
  EXPECT_TRUE(release(OAPI_KEY_7));
  EXPECT_FALSE(tap(OAPI_KEY_8)) << "the arm has seven joints";
  EXPECT_FALSE(tap(OAPI_KEY_Q));
}

TEST_F(Keys, AJointKeyReleasedUnderControlStillStopsItsJoint) {
  press(OAPI_KEY_1);
  EXPECT_EQ(arm->keys.jointKeyCmd[SR], 1);
  // Ctrl now selects another table than the one in which 1 was pressed, yet the release must still
  // find the joint it started.
  press(OAPI_KEY_LCONTROL);
  EXPECT_TRUE(release(OAPI_KEY_1));
  EXPECT_EQ(arm->keys.jointKeyCmd[SR], 0);
}

// Modifiers pressed or let go while a key is held: letting go of the key
// ends what its press started, and that release is consumed.
TEST_F(Keys, ReleasingAKeyEndsItsMotionWhateverModifiersAreHeld) {
  struct Event {
    int key;
    bool down;
  };
  struct Case {
    const char* sequence;
    // Active when the events begin. Alt with a cursor key turns a boom camera only, so those cases
    // cannot start from the LEE camera.
    int camera;
    std::vector<Event> events;  // the last lets go of the moving key
  };
  const Case cases[] = {
      {"1, Shift, release 1", LEE_CAMERA, {{OAPI_KEY_1, true}, {OAPI_KEY_LSHIFT, true}, {OAPI_KEY_1, false}}},
      {"7, Alt, release 7", LEE_CAMERA, {{OAPI_KEY_7, true}, {OAPI_KEY_RALT, true}, {OAPI_KEY_7, false}}},
      {"4, Alt, release 4 (boom camera)",
       BOOM_A_CAMERA,
       {{OAPI_KEY_4, true}, {OAPI_KEY_LALT, true}, {OAPI_KEY_4, false}}},
      {"Ctrl + Shift + 2, Ctrl up, release 2",
       LEE_CAMERA,
       {{OAPI_KEY_LCONTROL, true},
        {OAPI_KEY_RSHIFT, true},
        {OAPI_KEY_2, true},
        {OAPI_KEY_LCONTROL, false},
        {OAPI_KEY_2, false}}},
      {"Ctrl + 3, Ctrl up, Alt, release 3",
       LEE_CAMERA,
       {{OAPI_KEY_RCONTROL, true},
        {OAPI_KEY_3, true},
        {OAPI_KEY_RCONTROL, false},
        {OAPI_KEY_LALT, true},
        {OAPI_KEY_3, false}}},
      {"Up, Shift, release Up", LEE_CAMERA, {{OAPI_KEY_UP, true}, {OAPI_KEY_LSHIFT, true}, {OAPI_KEY_UP, false}}},
      {"Left, Alt, release Left (boom camera)",
       BOOM_B_CAMERA,
       {{OAPI_KEY_LEFT, true}, {OAPI_KEY_LALT, true}, {OAPI_KEY_LEFT, false}}},
      {"Delete, Alt, release Delete",
       LEE_CAMERA,
       {{OAPI_KEY_DELETE, true}, {OAPI_KEY_RALT, true}, {OAPI_KEY_DELETE, false}}},
      {"Alt + Left, Alt up, release Left",
       BOOM_A_CAMERA,
       {{OAPI_KEY_LALT, true}, {OAPI_KEY_LEFT, true}, {OAPI_KEY_LALT, false}, {OAPI_KEY_LEFT, false}}},
      {"Alt + Up, Shift, Alt up, release Up",
       BOOM_B_CAMERA,
       {{OAPI_KEY_RALT, true},
        {OAPI_KEY_UP, true},
        {OAPI_KEY_LSHIFT, true},
        {OAPI_KEY_RALT, false},
        {OAPI_KEY_UP, false}}},
      {"Alt + Right, Ctrl + Down to the LEE camera, release Right",
       BOOM_A_CAMERA,
       {{OAPI_KEY_LALT, true},
        {OAPI_KEY_RIGHT, true},
        {OAPI_KEY_LCONTROL, true},
        {OAPI_KEY_DOWN, true},
        {OAPI_KEY_DOWN, false},
        {OAPI_KEY_RIGHT, false}}},
  };
  for (const Case& c : cases) {
    arm->cameras.activeCamera = c.camera;
    bool consumed = false;
    // Only the result of the last event is kept, because that is the release that has to be
    // consumed.
    for (const Event& event : c.events) consumed = send(event.key, event.down);
    EXPECT_TRUE(consumed) << c.sequence;
    // All joints, axes and camera keys are checked, not just the one in use, so a release that
    // starts or leaves a motion elsewhere is caught too.
    for (int joint = 0; joint < JointAngles::count; ++joint) EXPECT_EQ(arm->keys.jointKeyCmd[joint], 0) << c.sequence;
    EXPECT_TRUE(vectorNear(arm->keys.keyTrans, {0, 0, 0}, 0)) << c.sequence;
    for (bool turning : arm->cameras.boomCamKey) EXPECT_FALSE(turning) << c.sequence;
    // Lets go of all six, held or not. An Alt left over from the second case would turn the next
    // case's plain 4 into Alt + 4.
    for (int modifier :
         {OAPI_KEY_LSHIFT, OAPI_KEY_RSHIFT, OAPI_KEY_LALT, OAPI_KEY_RALT, OAPI_KEY_LCONTROL, OAPI_KEY_RCONTROL})
      send(modifier, false);
  }
}

// A release under modifiers ends only what its own press started; one that
// ended nothing is left to the host as before.
TEST_F(Keys, AReleaseLeavesOtherMotionsRunning) {
  press(OAPI_KEY_DOWN);
  press(OAPI_KEY_5);
  arm->cameras.activeCamera = BOOM_A_CAMERA;
  // Up now tilts the boom camera instead of translating. Its release must end the tilt alone:
  // clearing the z axis as a plain Up release does would stop the Down that is still held.
  press(OAPI_KEY_LALT);
  press(OAPI_KEY_UP);
  EXPECT_TRUE(release(OAPI_KEY_UP)) << "Alt + Up";
  release(OAPI_KEY_LALT);
  press(OAPI_KEY_LCONTROL);
  EXPECT_TRUE(tap(OAPI_KEY_UP)) << "Ctrl + Up";
  EXPECT_EQ(arm->cameras.activeCamera, BOOM_B_CAMERA);
  release(OAPI_KEY_LCONTROL);
  EXPECT_EQ(arm->keys.keyTrans.z, -1.0) << "Down is still held";
  EXPECT_EQ(arm->keys.jointKeyCmd[WP], 1);

  press(OAPI_KEY_LSHIFT);
  EXPECT_FALSE(press(OAPI_KEY_6)) << "Shift + 6";
  EXPECT_FALSE(release(OAPI_KEY_6)) << "nothing to end";
}

TEST_F(Keys, TranslationKeysSetTheirAxisAndAReleaseAlwaysClearsIt) {
  struct Case {
    // The first field is the key, the second the full translation command it must give. The
    // comparisons use a tolerance of 0, so the other two axes must be exactly zero.
    int key;
    VECTOR3 command;
  };
  const Case cases[] = {{OAPI_KEY_UP, {0, 0, 1}},    {OAPI_KEY_DOWN, {0, 0, -1}},   {OAPI_KEY_LEFT, {0, -1, 0}},
                        {OAPI_KEY_RIGHT, {0, 1, 0}}, {OAPI_KEY_INSERT, {-1, 0, 0}}, {OAPI_KEY_DELETE, {1, 0, 0}}};
  for (const Case& c : cases) {
    EXPECT_TRUE(press(c.key)) << c.key;
    EXPECT_TRUE(vectorNear(arm->keys.keyTrans, c.command, 0)) << c.key;
    EXPECT_TRUE(release(c.key));
    EXPECT_TRUE(vectorNear(arm->keys.keyTrans, {0, 0, 0}, 0)) << c.key;
  }
  press(OAPI_KEY_UP);
  press(OAPI_KEY_DOWN);
  // A plain release zeroes its axis without looking for an opposite key, so z becomes 0 and does
  // not return to Up's 1.
  release(OAPI_KEY_DOWN);
  EXPECT_EQ(arm->keys.keyTrans.z, 0.0) << "Up is still held, but the release wins";
}

TEST_F(Keys, PlainAndControlTogglesActOnRelease) {
  EXPECT_TRUE(press(OAPI_KEY_G));
  EXPECT_FALSE(arm->settings.showGrapplePoints);
  release(OAPI_KEY_G);
  EXPECT_TRUE(arm->settings.showGrapplePoints);
  EXPECT_TRUE(sim().ops().showGrapplePoints);

  // Ctrl stays down to the end of the test, so G, A and K below are the Ctrl commands, not the
  // plain ones.
  press(OAPI_KEY_LCONTROL);
  press(OAPI_KEY_F);
  EXPECT_EQ(arm->settings.refFrame, 0);
  release(OAPI_KEY_F);
  EXPECT_EQ(arm->settings.refFrame, 1);
  tap(OAPI_KEY_F);
  EXPECT_EQ(arm->settings.refFrame, 0);

  ASSERT_FALSE(arm->leeLight[1]->IsActive());
  ASSERT_FALSE(arm->leeLight[0]->IsActive());
  EXPECT_TRUE(tap(OAPI_KEY_L));
  EXPECT_TRUE(arm->leeLight[1]->IsActive());
  EXPECT_FALSE(arm->leeLight[0]->IsActive()) << "only the operating LEE's light";
  tap(OAPI_KEY_L);
  EXPECT_FALSE(arm->leeLight[1]->IsActive());

  // Nothing in reach: the LEE stays free.
  EXPECT_TRUE(tap(OAPI_KEY_G));
  EXPECT_EQ(arm->operatingLee().targetAttachment, nullptr);
  // The key is consumed although nothing happens: being consumed means the table has a command for
  // it, not that the command succeeded.
  EXPECT_TRUE(tap(OAPI_KEY_A));
  EXPECT_EQ(arm->activeLee, 1) << "no base switch with neither LEE on a fixture";
  EXPECT_FALSE(tap(OAPI_KEY_K)) << "no Ctrl + K";
}

TEST_F(Keys, ControlOpensTheJointTargetsBoxAndTheDialogOnPress) {
  press(OAPI_KEY_LCONTROL);
  EXPECT_TRUE(press(OAPI_KEY_I));
  ASSERT_TRUE(sim().ops().inputBox);
  EXPECT_EQ(sim().ops().inputBox->title, "SR    SY    SP    EP    WP    WY    WR");
  EXPECT_EQ(sim().ops().inputBox->width, 60);
  // The release is consumed too, but must neither close the box nor act a second time.
  EXPECT_TRUE(release(OAPI_KEY_I));
  EXPECT_TRUE(sim().ops().inputBox);

  EXPECT_TRUE(press(OAPI_KEY_SPACE));
  EXPECT_EQ(sim().ops().dialogs.size(), 1u);
  EXPECT_TRUE(release(OAPI_KEY_SPACE));
}

TEST_F(Keys, TheFoldStartsOnlyWithTheElbowStraightBack) {
  struct Case {
    AnimState::Action before;
    double elbow;
    AnimState::Action after;
  };
  // An open or opening arm folds if the elbow is within about 0.1 of 180 either way: 179.95,
  // -179.9 and 180.1 pass, 179.8 does not and leaves the state alone. A closed or closing arm
  // unfolds at any of the elbow angles tried.
  const Case cases[] = {
      {AnimState::OPEN, 179.95, AnimState::CLOSING},   {AnimState::OPEN, -179.9, AnimState::CLOSING},
      {AnimState::OPENING, 180.1, AnimState::CLOSING}, {AnimState::OPEN, 179.8, AnimState::OPEN},
      {AnimState::OPENING, 0.0, AnimState::OPENING},   {AnimState::CLOSED, 0.0, AnimState::OPENING},
      {AnimState::CLOSING, 90.0, AnimState::OPENING},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(arm->setJoint(EP, c.elbow));
    // Set directly, because a case such as CLOSING with the elbow at 90 could not be reached by
    // pressing K.
    arm->fold.foldState.action = c.before;
    EXPECT_TRUE(press(OAPI_KEY_K));
    EXPECT_EQ(arm->fold.foldState.action, c.before) << "nothing on press";
    EXPECT_TRUE(release(OAPI_KEY_K));
    EXPECT_EQ(arm->fold.foldState.action, c.after) << c.before << " at EP " << c.elbow;
  }
}

TEST_F(Keys, ControlUpAndDownStepThroughTheCamerasAndShowTheirNames) {
  // The cameras form a ring: Up goes from boom A to boom B to the LEE camera, and Down runs the
  // other way.
  arm->cameras.activeCamera = BOOM_B_CAMERA;
  press(OAPI_KEY_LCONTROL);
  EXPECT_TRUE(press(OAPI_KEY_UP));
  EXPECT_EQ(arm->cameras.activeCamera, BOOM_B_CAMERA) << "the change comes on release";
  EXPECT_TRUE(release(OAPI_KEY_UP));
  EXPECT_EQ(arm->cameras.activeCamera, LEE_CAMERA);
  EXPECT_TRUE(arm->pose.cameraDirty);
  EXPECT_EQ(cameraName(), "LEE camera");
  EXPECT_TRUE(vectorNear(arm->keys.keyTrans, {0, 0, 0}, 0)) << "no translation under Ctrl";
  release(OAPI_KEY_LCONTROL);

  // Together with the next run this makes 5.1 s, so the two checks lie on either side of the 5 s
  // limit.
  run(4.9);
  EXPECT_EQ(cameraName(), "LEE camera");
  run(0.2);
  EXPECT_EQ(cameraName(), "") << "cleared after 5 s";

  press(OAPI_KEY_LCONTROL);
  tap(OAPI_KEY_DOWN);
  EXPECT_EQ(arm->cameras.activeCamera, BOOM_B_CAMERA);
  EXPECT_EQ(cameraName(), "Boom B camera");
  // A change of camera starts the full time again.
  EXPECT_EQ(arm->cameras.cameraNoteTimer, 5.0);
  tap(OAPI_KEY_DOWN);
  EXPECT_EQ(cameraName(), "Boom A camera");
  tap(OAPI_KEY_UP);
  tap(OAPI_KEY_UP);
  EXPECT_EQ(arm->cameras.activeCamera, LEE_CAMERA);
}

TEST_F(Keys, AltKeysTurnOnlyABoomCamera) {
  press(OAPI_KEY_LALT);
  EXPECT_FALSE(press(OAPI_KEY_LEFT)) << "LEE camera";
  EXPECT_FALSE(arm->cameras.boomCamKey[BOOM_CAMERA_PAN_LEFT]);
  EXPECT_FALSE(release(OAPI_KEY_LEFT));

  // Alt is still held from above, so the same key that was ignored a moment ago now has a camera
  // to turn.
  arm->cameras.activeCamera = BOOM_A_CAMERA;
  struct Case {
    int key;
    BoomCameraKey slot;
  };
  for (const Case c : {Case{OAPI_KEY_LEFT, BOOM_CAMERA_PAN_LEFT}, Case{OAPI_KEY_RIGHT, BOOM_CAMERA_PAN_RIGHT},
                       Case{OAPI_KEY_UP, BOOM_CAMERA_TILT_UP}, Case{OAPI_KEY_DOWN, BOOM_CAMERA_TILT_DOWN}}) {
    EXPECT_TRUE(press(c.key));
    EXPECT_TRUE(arm->cameras.boomCamKey[c.slot]) << c.key;
    // A frame must not use up the flag, or the camera would turn for one frame only instead of as
    // long as the key is down.
    sim().step(0.02);
    EXPECT_TRUE(arm->cameras.boomCamKey[c.slot]) << "held until released";
    EXPECT_TRUE(release(c.key));
    EXPECT_FALSE(arm->cameras.boomCamKey[c.slot]);
  }
  EXPECT_TRUE(vectorNear(arm->keys.keyTrans, {0, 0, 0}, 0));
  EXPECT_FALSE(tap(OAPI_KEY_S)) << "only the four cursor keys";
}

}  // namespace
