// The module arm's operator interface: joint sequences of six steps, the
// head-up display, the keyboard tables, the input boxes and the dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control_dialog_ids.h"
#include "dialog_strings.h"
#include "hud_recorder.h"
#include "OrbiterAPI.h"
#include "operator_actions.h"
#include "ostrel/lee_system.h"
#include "ostrel_fixture.h"
#include "payload_scene.h"

using namespace ostrel;

namespace {

// The text without its signs.
std::string withoutSigns(std::string text) {
  // remove_if moves the kept characters to the front and returns where they end; erase then cuts
  // the leftover tail. "-180.0" and "+180.0" both become "180.0".
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '+' || c == '-'; }), text.end());
  return text;
}

// Each test starts from a fresh arm that has already run one frame of 0.02 s. The helpers below
// send keys, draw into a recorder and step a running sequence.
class Operator : public OstrelTest {
 protected:
  void SetUp() override {
    OstrelTest::SetUp();
    loadArm();
    run(0.02);
  }

  // Both helpers hand back sendKey's result, which the tests read as whether the arm consumed the
  // event.
  bool press(int key) { return sendKey(*arm, key, true); }
  bool release(int key) { return sendKey(*arm, key, false); }

  // The recorder takes the place of a drawing surface and keeps the operations in the order they
  // were drawn. They are returned by value, so they outlive it.
  std::vector<host::HudOp> draw() {
    host::HudRecorder recorder;
    EXPECT_TRUE(arm->clbkDrawHUD(1, &PAINT, &recorder));
    return recorder.ops();
  }

  // Runs frames until the sequence ends (at most `seconds`), recording the
  // order in which joints first move.
  std::vector<int> runSequence(double seconds) {
    std::vector<int> order;
    // Each frame is compared with the one before it, and a joint enters the list once, at its
    // first change. Joints that start in the same frame are listed by index.
    JointAngles previous = arm->pose.jointAngle;
    // The loop ends when the sequence does or when the time is up, so callers check seqRunning
    // afterwards to tell the two apart.
    for (double t = 0; t < seconds && arm->sequence.seqRunning; t += 0.02) {
      run(0.02);
      for (int joint = 0; joint < JointAngles::count; ++joint) {
        // The comparison is exact on purpose: a joint at rest keeps its very value, so even a tiny
        // drift counts as a move.
        const bool moved = arm->pose.jointAngle[joint] != previous[joint];
        if (moved && std::find(order.begin(), order.end(), joint) == order.end()) order.push_back(joint);
      }
      previous = arm->pose.jointAngle;
    }
    return order;
  }

  // The centre is at 640, 400, and the reticle coordinates expected below are laid out around it.
  static constexpr HUDPAINTSPEC PAINT{1280, 800, 640, 400, 10.0, 20};
};

TEST_F(Operator, SequenceCodesSplitIntoSixSteps) {
  struct Case {
    int code;
    std::array<int, 6> steps;
  };
  // The last five digits fill steps two to six and whatever is left goes into the first: 7 is
  // padded with zeros in front, while 1234567 leaves 12 for the first step.
  for (const Case& c : {Case{123456, {1, 2, 3, 4, 5, 6}}, Case{654321, {6, 5, 4, 3, 2, 1}}, Case{7, {0, 0, 0, 0, 0, 7}},
                        Case{1234567, {12, 3, 4, 5, 6, 7}}}) {
    // No frame runs between the codes, so each start must replace a sequence still running and set
    // the index back to 0.
    arm->startJointSequence(c.code);
    EXPECT_EQ(arm->sequence.seqCode, c.steps) << c.code;
    EXPECT_TRUE(arm->sequence.seqRunning);
    EXPECT_EQ(arm->sequence.seqIndex, 0);
  }
}

TEST_F(Operator, SequencesMoveTheJointsInTheTypedOrderAndEndAfterTheSixthStep) {
  arm->settings.armSpeed = 10;
  // Each joint gets a target of its own, 1 to 6 degrees, so that an angle reaching the wrong joint
  // would show.
  for (int joint = 0; joint < JointAngles::count; ++joint) arm->sets.jointTarget[joint] = 1.0 + joint;
  // The targets must be in place before the code is typed. Nothing here fills seqTarget, unlike
  // the dialog test, which bypasses this entry and has to set it by hand.
  arm->beginJointSequenceEntry();
  type("654321");
  EXPECT_EQ(runSequence(10), (std::vector<int>{WR, WY, WP, EP, SP, SY}));
  EXPECT_FALSE(arm->sequence.seqRunning);
  // Equality is exact: a joint must land on its target, not within one frame's step of it.
  for (int joint = 0; joint < JointAngles::count; ++joint) EXPECT_EQ(arm->pose.jointAngle[joint], 1.0 + joint);

  arm->sets.jointTarget = JointAngles{};
  arm->beginJointSequenceEntry();
  // The code becomes 0 0 0 0 0 7: the five zero steps must pass without ending the sequence, and
  // the 7 moves all six joints.
  type("7");
  const std::vector<int> together = runSequence(10);
  EXPECT_EQ(together.size(), 6u);
  EXPECT_FALSE(arm->sequence.seqRunning);
  for (int joint = 0; joint < JointAngles::count; ++joint) EXPECT_EQ(arm->pose.jointAngle[joint], 0.0);
}

TEST_F(Operator, ASevenDigitCodeWaitsOnItsFirstStep) {
  // The first step is 12, which names no joint, so the sequence neither moves on to the 3 nor
  // ends.
  arm->startJointSequence(1234567);
  run(1.0);
  EXPECT_TRUE(arm->sequence.seqRunning);
  EXPECT_EQ(arm->sequence.seqIndex, 0);
}

TEST_F(Operator, TheHudShowsSixJointsTheLeeAndTheReticle) {
  arm->refreshReadouts();
  std::vector<std::string> texts, lines;
  for (const host::HudOp& op : draw()) {
    // The row's y goes in front of its text, so one comparison checks both: "80    SY" is the text
    // "   SY" drawn at y = 80.
    if (op.kind == host::HudOp::Text) texts.push_back(std::to_string(op.y0) + " " + op.text);
    if (op.kind == host::HudOp::Line)
      lines.push_back(std::to_string(op.x0) + " " + std::to_string(op.y0) + " " + std::to_string(op.x1) + " " +
                      std::to_string(op.y1));
  }
  // An ASSERT, because the lines below index up to texts[9].
  ASSERT_EQ(texts.size(), 10u) << "no eleventh line";
  EXPECT_EQ(texts[0], "80    SY      SP      EP      WP      WY      WR");
  EXPECT_EQ(texts[1], "90    0.00    0.00    0.00    0.00    0.00    0.00    (current)");
  EXPECT_EQ(texts[3], "110    0.00    0.00    0.00    0.00    0.00    0.00    ERR");
  // The zeros and the roll of 180 with either sign.
  EXPECT_EQ(withoutSigns(texts[5]), "140  371   17   16     0.0  0.0  180.0");
  EXPECT_EQ(texts[9], "180 LEE - Open");

  // Gap 5, near bars at +-125 (half-height 33), far bars at +-112 (30).
  const std::vector<std::string> expected{"635 400 615 400", "645 400 665 400", "640 395 640 375", "640 405 640 425",
                                          "765 367 765 433", "515 367 515 433", "752 370 752 430", "528 370 528 430"};
  // The whole list is compared, so the count and the drawing order are fixed too. For a near bar,
  // 765 is 640 + 125, and it runs from 400 - 33 = 367 to 400 + 33 = 433.
  EXPECT_EQ(lines, expected);
}

TEST_F(Operator, KeysFollowTheArmsTables) {
  EXPECT_FALSE(press(OAPI_KEY_7)) << "7";
  release(OAPI_KEY_7);
  EXPECT_FALSE(press(OAPI_KEY_K)) << "K";
  release(OAPI_KEY_K);
  // With Alt held the arrow is left unconsumed and must start no translation either, hence the
  // check of keyTrans.y.
  press(OAPI_KEY_LALT);
  EXPECT_FALSE(press(OAPI_KEY_LEFT)) << "Alt + Left";
  release(OAPI_KEY_LEFT);
  release(OAPI_KEY_LALT);
  EXPECT_EQ(arm->keys.keyTrans.y, 0.0);

  // Right Control stays down from here to the end of the test, while Shift is let go after the 1.
  // The later keys are therefore read with Control alone.
  press(OAPI_KEY_RCONTROL);
  press(OAPI_KEY_LSHIFT);
  EXPECT_TRUE(press(OAPI_KEY_1)) << "Ctrl + Shift + 1";
  EXPECT_EQ(arm->keys.jointKeyCmd[SY], -1);
  release(OAPI_KEY_1);
  release(OAPI_KEY_LSHIFT);
  EXPECT_FALSE(press(OAPI_KEY_7)) << "Ctrl + 7";
  EXPECT_FALSE(press(OAPI_KEY_A)) << "Ctrl + A";
  EXPECT_TRUE(press(OAPI_KEY_6)) << "Ctrl + 6";
  EXPECT_EQ(arm->keys.jointKeyCmd[WR], -1);
  // The light switches on the key's release: no press of L comes before it.
  EXPECT_TRUE(release(OAPI_KEY_L)) << "Ctrl + L";
  EXPECT_TRUE(arm->leeLight->IsActive());
  // The key is consumed even when there is nothing to grapple, and the LEE's target stays null.
  EXPECT_TRUE(release(OAPI_KEY_G)) << "Ctrl + G";
  EXPECT_EQ(arm->lee->targetAttachment, nullptr) << "nothing in reach";
}

// Shift, Alt or Control pressed or let go while a key is held: letting go of
// the key ends what its press started, and that release is consumed.
TEST_F(Operator, ReleasingAKeyEndsItsMotionWhateverModifiersAreHeld) {
  struct Event {
    int key;
    bool down;
  };
  struct Case {
    const char* sequence;
    std::vector<Event> events;  // the last lets go of the moving key
  };
  // In each case the modifiers at the release differ from those at the press. In the third, 3
  // starts a motion under Ctrl + Shift, Ctrl goes up first, and the release arrives with Shift
  // alone.
  const Case cases[] = {
      {"1, Shift, release 1", {{OAPI_KEY_1, true}, {OAPI_KEY_LSHIFT, true}, {OAPI_KEY_1, false}}},
      {"6, Alt, release 6", {{OAPI_KEY_6, true}, {OAPI_KEY_RALT, true}, {OAPI_KEY_6, false}}},
      {"Ctrl + Shift + 3, Ctrl up, release 3",
       {{OAPI_KEY_RCONTROL, true},
        {OAPI_KEY_LSHIFT, true},
        {OAPI_KEY_3, true},
        {OAPI_KEY_RCONTROL, false},
        {OAPI_KEY_3, false}}},
      {"Right, Alt, release Right", {{OAPI_KEY_RIGHT, true}, {OAPI_KEY_LALT, true}, {OAPI_KEY_RIGHT, false}}},
      {"Insert, Shift, release Insert", {{OAPI_KEY_INSERT, true}, {OAPI_KEY_RSHIFT, true}, {OAPI_KEY_INSERT, false}}},
  };
  for (const Case& c : cases) {
    bool consumed = false;
    // Each event overwrites the result, so what remains is that of the last one, the release of
    // the moving key.
    for (const Event& event : c.events) consumed = sendKey(*arm, event.key, event.down);
    EXPECT_TRUE(consumed) << c.sequence;
    // All joints and axes are checked, not just the one the key started, so a release that acted
    // on another command would show as well.
    for (int joint = 0; joint < JointAngles::count; ++joint) EXPECT_EQ(arm->keys.jointKeyCmd[joint], 0) << c.sequence;
    EXPECT_EQ(arm->keys.keyTrans.x, 0.0) << c.sequence;
    EXPECT_EQ(arm->keys.keyTrans.y, 0.0) << c.sequence;
    EXPECT_EQ(arm->keys.keyTrans.z, 0.0) << c.sequence;
    // One arm runs all the cases, so a modifier left down would change the meaning of the next
    // case's keys.
    for (int modifier : {OAPI_KEY_LSHIFT, OAPI_KEY_RSHIFT, OAPI_KEY_LALT, OAPI_KEY_RALT, OAPI_KEY_RCONTROL})
      release(modifier);
  }
  // The counterpart: Alt + 2 starts no motion, so its release has nothing to end and is not
  // consumed.
  press(OAPI_KEY_LALT);
  EXPECT_FALSE(press(OAPI_KEY_2)) << "Alt + 2";
  EXPECT_FALSE(release(OAPI_KEY_2)) << "nothing to end";
}

TEST_F(Operator, InputBoxesTakeSixJoints) {
  arm->openSingleJointBox();
  EXPECT_EQ(sim().ops().inputBox->title, "Joint (1-6) and Value (degrees)");
  // A typed angle beyond the limit is cut to it, -300 to -270, whereas setJoint refuses such an
  // angle.
  type("6 -300");
  EXPECT_EQ(arm->sets.jointTarget[WR], -270.0);
  arm->openSingleJointBox();
  type("7 10");
  // There is no joint 7, so no target may change. WR is left out of the loop because it still
  // holds -270 from the entry before.
  for (int joint = 0; joint < WR; ++joint) EXPECT_EQ(arm->sets.jointTarget[joint], 0.0);

  arm->openJointTargetsBox();
  EXPECT_EQ(sim().ops().inputBox->title, "SY    SP    EP    WP    WY    WR");
  // The seventh number is dropped, and WR's -270 is replaced by 6.
  type("1 2 3 4 5 6 7");
  for (int joint = 0; joint < JointAngles::count; ++joint) EXPECT_EQ(arm->sets.jointTarget[joint], 1.0 + joint);
}

TEST_F(Operator, TheDialogHasNoShoulderRollAndEnablesAbortWhileASequenceRuns) {
  arm->openControlDialog();
  ASSERT_EQ(sim().ops().dialogs.size(), 1u);
  host::Dialog& dialog = *sim().ops().dialogs.front();
  EXPECT_EQ(dialog.window.text, "Ostrel Controls");
  // The resource and the opened dialog must agree on the count, so that no control of the resource
  // is lost on opening.
  EXPECT_EQ(dialog.resource->controls.size(), 56u);
  EXPECT_EQ(dialog.controls.size(), 56u);
  EXPECT_EQ(sim().ops().control(dialog, 1033), nullptr);
  EXPECT_EQ(sim().ops().control(dialog, 1032), nullptr);
  EXPECT_NE(sim().ops().control(dialog, 1030), nullptr);
  test_support::expectEveryButtonSaysWhatItDoes(dialog.module->resources(), *dialog.resource);

  // startJointSequence is called directly here, so the targets are copied into seqTarget by hand
  // first.
  arm->sets.jointTarget[SY] = 0.5;
  arm->sequence.seqTarget = arm->sets.jointTarget;
  // Code 1 is five zero steps and then SY. The half degree is still under way after one frame and
  // done within the next second.
  arm->startJointSequence(1);
  run(0.02);
  HostWindow* abort = sim().ops().control(dialog, arm::control_dialog::ABORT_BUTTON);
  EXPECT_TRUE(abort->enabled);
  run(1.0);
  EXPECT_FALSE(arm->sequence.seqRunning);
  EXPECT_FALSE(abort->enabled);
}

// The module arm's one LEE and one light, as the dialog shows them.
TEST_F(OstrelTest, TheDialogOpensShowingTheArmsStateAndOffersReleaseWhileHolding) {
  loadArm(test_support::payload("Cargo", {0, 40, 0}));
  run(0.02);
  VESSEL* cargo = object<VESSEL>("Cargo");
  // The hold is set by hand, as the payload is 40 m off and out of reach. The handle is the
  // payload's first point towards a parent, which the `true` selects.
  arm->lee->targetVessel = cargo;
  arm->lee->targetAttachment = cargo->GetAttachmentHandle(true, 0);
  ASSERT_NE(arm->lee->targetAttachment, nullptr);
  arm->leeLight->Activate(true);
  arm->settings.refFrame = 1;
  arm->openControlDialog();
  ASSERT_TRUE(arm->controlDialogIsOpen());
  const auto control = [this](int id) { return GetDlgItem(arm->dialog.controlDialog.window, id); };
  EXPECT_EQ(control(arm::control_dialog::LIGHT_BUTTON)->text, "ON");
  EXPECT_EQ(control(arm::control_dialog::REF_FRAME_BUTTON)->text, "Shoulder Frame");
  EXPECT_EQ(control(arm::control_dialog::GRAPPLE_BUTTON)->text, "Release");
  // Nothing is in reach, so the button can only be enabled because the LEE holds something.
  EXPECT_FALSE(arm->pose.grappleInRange);
  EXPECT_TRUE(control(arm::control_dialog::GRAPPLE_BUTTON)->enabled);
  // With the target gone, one frame is run before the button is read again; it must then say
  // "Grapple" and be disabled, as nothing is in reach.
  arm->lee->targetAttachment = nullptr;
  arm->lee->targetVessel = nullptr;
  run(0.02);
  EXPECT_EQ(control(arm::control_dialog::GRAPPLE_BUTTON)->text, "Grapple");
  EXPECT_FALSE(control(arm::control_dialog::GRAPPLE_BUTTON)->enabled);
}

}  // namespace
