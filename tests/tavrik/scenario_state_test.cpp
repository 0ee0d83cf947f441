// The station arm's scenario lines: what is written, in which order and
// format; what is read, from well-formed and malformed text; and that saving,
// loading into a fresh vessel and saving again gives the same text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "scenario_lines.h"
#include "tavrik/joint_angles.h"
#include "tavrik/lee_system.h"
#include "tavrik_fixture.h"

using namespace tavrik;

namespace {

// Fixture for tests that go between scenario text and an arm. The loading helpers each start a
// fresh simulation and look `arm` up again, so anything a test wants to compare across a reload
// has to be copied out first.
class ScenarioStateTest : public TavrikTest {
 protected:
  // A fresh simulation with the arm "Arm" holding `ownLines` after its host lines.
  tavrik::Tavrik* loadArmWith(const std::string& ownLines) {
    // `ownLines` is pasted straight in front of END, so each line in it must carry its own
    // newline; an empty string gives an arm with host lines only.
    return loadShips("Arm:Tavrik\n  STATUS Orbiting Earth\n  RPOS 0 10 0\n" + ownLines + "END\n");
  }

  // Takes the ship blocks without the BEGIN_SHIPS and END_SHIPS frame. One of them must be called
  // "Arm", since that is the vessel the fixture goes on to use.
  tavrik::Tavrik* loadShips(const std::string& ships) {
    freshSimulation();
    loadScenarioText("BEGIN_SHIPS\n" + ships + "END_SHIPS\n");
    arm = object<tavrik::Tavrik>("Arm");
    return arm;
  }

  // The saved scenario, loaded into a fresh simulation and saved again.
  std::string reloadAndSave(const std::string& saved) {
    // Needs a whole scenario, frame included, because nothing is wrapped around it here. No step
    // runs between loading and saving, so a difference in the text comes from reading or writing
    // and not from the simulation moving on.
    freshSimulation();
    loadScenarioText(saved);
    arm = object<tavrik::Tavrik>("Arm");
    return saveScenarioText();
  }

  // The arm's own lines in the saved text: from ARM_STATUS up to the first
  // subsystem block.
  std::string ownLines() {
    const std::string saved = saveScenarioText();
    const size_t begin = saved.find("  ARM_STATUS");
    // Searching on from `begin` keeps the range inside the arm's block even when a ship saved
    // earlier has subsystem blocks of its own.
    const size_t end = saved.find("@SUBSYSTEM", begin);
    EXPECT_NE(begin, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    return saved.substr(begin, end - begin);
  }
};

// Compares exactly, without a tolerance: a test must expect the very double the text parses to, or
// pass its value through sixDecimals first.
void expectAngles(const JointAngles& actual, const JointAngles& expected) {
  for (int joint = 0; joint < JointAngles::count; ++joint)
    EXPECT_EQ(actual[joint], expected[joint]) << "joint " << joint;
}

// The value "%f" writes, as read back.
double sixDecimals(double value) { return std::strtod(arm::formatFixed(value).c_str(), nullptr); }

}  // namespace

// Fixes the defaults that the other tests lean on when a line is absent or ignored: LEE2 active,
// LEE1 the base, all joints at 0, the fold open at 1.0 and camera 0.
TEST_F(ScenarioStateTest, OnlyHostLinesGiveTheConstructorsState) {
  loadArmWith("");
  expectAngles(arm->pose.jointAngle, JointAngles());
  EXPECT_EQ(arm->sets.armSetValid, (std::array<bool, 4>{}));
  EXPECT_EQ(arm->activeLee, 1);
  EXPECT_EQ(arm->baseLee, 0);
  EXPECT_EQ(arm->fold.foldState.action, AnimState::OPEN);
  EXPECT_EQ(arm->fold.foldState.pos, 1.0);
  EXPECT_FALSE(arm->leeLight[0]->IsActive());
  EXPECT_FALSE(arm->leeLight[1]->IsActive());
  EXPECT_FALSE(arm->dialog.dialogRequested);
  EXPECT_EQ(arm->cameras.activeCamera, 0);
  EXPECT_EQ(arm->cameras.boomCamAngle, (std::array<double, 4>{}));
}

// Every value is chosen to show one formatting rule, and the whole block is compared at once, so a
// line added, dropped or moved fails the test.
TEST_F(ScenarioStateTest, LinesAreWrittenInTheirOrderAndFormat) {
  loadArm();
  arm->activeLee = 0;
  arm->baseLee = 1;
  // The first angle has more than six decimals to show rounding: 12.3456789 is written as
  // 12.345679.
  setJoints(JointAngles({12.3456789, -20, 30, -40, 50, -60, 270}));
  // Index 1 comes out as ARM_SET2, since the keys count from one. The other three sets are not
  // marked valid and leave no line.
  arm->sets.armSet[1] = JointAngles({1, 2, 3, 4, 5, 6, -7.25});
  arm->sets.armSetValid[1] = true;
  // The fold has its own format: the action as a number, here 2 for CLOSING, and the position to
  // four decimals, so 0.53217 becomes 0.5322.
  arm->fold.foldState = {AnimState::CLOSING, 0.53217};
  arm->leeLight[0]->Activate(true);
  arm->cameras.activeCamera = 2;
  arm->cameras.boomCamAngle = {1.5, -2, 175, -92};
  EXPECT_EQ(ownLines(),
            "  ARM_STATUS 12.345679 -20.000000 30.000000 -40.000000 50.000000 -60.000000 270.000000\n"
            "  ARM_SET2 1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 -7.250000\n"
            "  ACTIVE_LEE 0\n"
            "  FOLDED 2 0.5322\n"
            "  LIGHT\n"
            "  ACTIVE_CAMERA 2\n"
            "  CAM_STATUS 1.500000 -2.000000 175.000000 -92.000000\n");

  // Only the active LEE's light counts.
  arm->leeLight[0]->Activate(false);
  // LEE1 is still the active one here, so this lights the base LEE only, and the LIGHT line must
  // disappear.
  arm->leeLight[1]->Activate(true);
  EXPECT_EQ(ownLines().find("LIGHT"), std::string::npos);
}

TEST_F(ScenarioStateTest, TheOpenDialogIsSavedAndAskedForOnLoading) {
  loadArm();
  EXPECT_EQ(ownLines().find("DIALOG"), std::string::npos);
  arm->openControlDialog();
  ASSERT_TRUE(arm->controlDialogIsOpen());
  const std::string lines = ownLines();
  // With the light off, DIALOG stands directly between FOLDED and ACTIVE_CAMERA, which pins its
  // place in the order. An open fold is written as action 1 at 1.0000.
  EXPECT_NE(lines.find("  FOLDED 1 1.0000\n  DIALOG\n  ACTIVE_CAMERA"), std::string::npos) << lines;
  // Loading only sets the request; the flag is checked before any step, because the dialog itself
  // opens later.
  loadArmWith("  DIALOG\n");
  EXPECT_TRUE(arm->dialog.dialogRequested);
  sim().step(0.02);  // the first post-step opens it
  EXPECT_NE(ownLines().find("  DIALOG\n"), std::string::npos);
}

// A stored set keeps its values as written; a current angle the joint cannot
// take is dropped alone, with a log line, and the others stand.
TEST_F(ScenarioStateTest, ValuesBeyondTheTravelAreKeptInSetsAndDroppedAloneFromTheAngles) {
  // The same 300 degrees, beyond the 270 degree limit, goes into a set and into the current
  // angles. The set line also comes first, the reverse of the order the arm writes.
  loadArmWith("  ARM_SET1 0 0 0 300 10 20 30\n  ARM_STATUS 1 2 300 4 5 6 7\n");
  run(0.04);  // pruning runs every post-step
  EXPECT_TRUE(arm->sets.armSetValid[0]);
  expectAngles(arm->sets.armSet[0], JointAngles({0, 0, 0, 300, 10, 20, 30}));
  // The rejected third angle leaves its joint at 0, and the values after it keep their own joints
  // instead of moving up one place.
  expectAngles(arm->pose.jointAngle, JointAngles({1, 2, 0, 4, 5, 6, 7}));
  const auto log = test_support::logTexts(sim().log());
  EXPECT_NE(std::find(log.begin(), log.end(), "ARM_STATUS: value 3 (300.000000) is beyond the joint's travel; ignored"),
            log.end());
  const std::string saved = saveScenarioText();
  EXPECT_NE(saved.find("  ARM_SET1 0.000000 0.000000 0.000000 300.000000 10.000000 20.000000 30.000000\n"),
            std::string::npos)
      << saved;
  // The dropped angle is already saved as 0, so a second load has nothing left to reject and must
  // give the same text.
  EXPECT_EQ(reloadAndSave(saved), saved);
}

TEST_F(ScenarioStateTest, HugeValuesAreWrittenWhole) {
  loadArm();
  // Written straight into the state, past any check on the way in, so that the writer alone is
  // tested.
  arm->cameras.boomCamAngle[0] = 1e300;
  const std::string lines = ownLines();
  const std::string whole = arm::formatFixed(1e300);
  // 1e300 has 301 digits before the decimal point. This guards the comparison below, which would
  // prove little if formatFixed itself cut the number short.
  ASSERT_GT(whole.size(), 300u);
  EXPECT_NE(lines.find("  CAM_STATUS " + whole + " 0.000000 0.000000 0.000000\n"), std::string::npos);
}

// Each case loads its lines into a new arm and checks it before any step, so it sees what reading
// did and nothing left by the case before. Mixed-case keys are among the cases, since keys match
// in any case.
TEST_F(ScenarioStateTest, WhatTheTextSaysIsRead) {
  using Check = std::function<void(tavrik::Tavrik&)>;
  const struct {
    std::string lines;
    Check check;
  } cases[] = {
      {"  arm_status 1 2 3 4 5 6 7\n",
       [](tavrik::Tavrik& a) {
         expectAngles(a.pose.jointAngle, JointAngles({1, 2, 3, 4, 5, 6, 7}));
       }},
      {"  ARM_STATUS 1 2 3\n",
       [](tavrik::Tavrik& a) {
         // A short list fills the joints from the first on; those without a value stay at 0.
         expectAngles(a.pose.jointAngle, JointAngles({1, 2, 3, 0, 0, 0, 0}));
       }},
      {"  ARM_STATUS 12.3456789\n", [](tavrik::Tavrik& a) { EXPECT_EQ(a.pose.jointAngle[SR], 12.3456789); }},
      {"  Arm_Set3 -1 -2\n",
       [](tavrik::Tavrik& a) {
         // Key number 3 lands at index 2, and two values are enough to make the set valid.
         EXPECT_EQ(a.sets.armSetValid, (std::array<bool, 4>{false, false, true, false}));
         expectAngles(a.sets.armSet[2], JointAngles({-1, -2, 0, 0, 0, 0, 0}));
       }},
      {"  ACTIVE_LEE 0\n",
       [](tavrik::Tavrik& a) {
         // The text names only the active LEE; the base must follow as the other one.
         EXPECT_EQ(a.activeLee, 0);
         EXPECT_EQ(a.baseLee, 1);
       }},
      {"  FOLDED 0 0.2500\n",
       [](tavrik::Tavrik& a) {
         // A position that does not fit the action is kept as read: CLOSED with 0.25 is neither
         // refused nor moved to 0.
         EXPECT_EQ(a.fold.foldState.action, AnimState::CLOSED);
         EXPECT_EQ(a.fold.foldState.pos, 0.25);
       }},
      {"  LIGHTS\n",
       [](tavrik::Tavrik& a) {
         EXPECT_TRUE(a.leeLight[1]->IsActive()) << "a longer word beginning with the key counts";
         EXPECT_FALSE(a.leeLight[0]->IsActive());
       }},
      {"  light\n  ACTIVE_LEE 0\n",
       [](tavrik::Tavrik& a) {
         // LIGHT is read here while LEE2 is still active, so the light can only be assigned once
         // all lines are in.
         EXPECT_TRUE(a.leeLight[0]->IsActive()) << "the light goes to the active LEE, whatever the order";
         EXPECT_FALSE(a.leeLight[1]->IsActive());
       }},
      {"  ACTIVE_CAMERA 1\n", [](tavrik::Tavrik& a) { EXPECT_EQ(a.cameras.activeCamera, 1); }},
      {"  CAM_STATUS 10 -20\n",
       [](tavrik::Tavrik& a) {
         EXPECT_EQ(a.cameras.boomCamAngle, (std::array<double, 4>{10, -20, 0, 0}));
       }},
      {"  dialog\n", [](tavrik::Tavrik& a) { EXPECT_TRUE(a.dialog.dialogRequested); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    loadArmWith(c.lines);
    c.check(*arm);
  }
}

TEST_F(ScenarioStateTest, MalformedTextNeverBreaksTheLoad) {
  using Check = std::function<void(tavrik::Tavrik&)>;
  // A word that is not a number ends the list: in "1 2 x 4" the 4 is not read, so EP stays at 0.
  const Check jointsSrSy = [](tavrik::Tavrik& a) {
    expectAngles(a.pose.jointAngle, JointAngles({1, 2, 0, 0, 0, 0, 0}));
  };
  // A number that is not finite or lies beyond the travel costs only its own place: in "1 2 270.5
  // 4" the third joint stays at 0 and EP still gets 4.
  const Check jointsSrSyEp = [](tavrik::Tavrik& a) {
    expectAngles(a.pose.jointAngle, JointAngles({1, 2, 0, 4, 0, 0, 0}));
  };
  const Check noJoints = [](tavrik::Tavrik& a) { expectAngles(a.pose.jointAngle, JointAngles()); };
  // Expects the default pair. 4294967296 is 2 to the 32nd, which would wrap to 0 in a 32-bit
  // integer and pass for a valid LEE, so a reader that truncates fails here.
  const Check baseStays = [](tavrik::Tavrik& a) {
    EXPECT_EQ(a.activeLee, 1);
    EXPECT_EQ(a.baseLee, 0);
  };
  const Check cameraStays = [](tavrik::Tavrik& a) { EXPECT_EQ(a.cameras.activeCamera, 0); };
  // A hundred thousand digits serve as a value far beyond the range of a double, and also as an
  // overlong key and subsystem name.
  const std::string huge(100000, '7');
  const struct {
    std::string lines;
    Check check;
  } cases[] = {
      {"  ARM_STATUS 1 2 x 4\n", jointsSrSy},
      {"  ARM_STATUS\n", noJoints},
      // A value the joint cannot take is dropped alone.
      {"  ARM_STATUS nan 2\n",
       [](tavrik::Tavrik& a) {
         expectAngles(a.pose.jointAngle, JointAngles({0, 2, 0, 0, 0, 0, 0}));
       }},
      {"  ARM_STATUS 1 2 inf 4\n", jointsSrSyEp},
      {"  ARM_STATUS 1 2 1e400 4\n", jointsSrSyEp},
      {"  ARM_STATUS 1 2 270.5 4\n", jointsSrSyEp},
      {"  ARM_STATUS 1 2 -5000 4\n", jointsSrSyEp},
      {"  ARM_STATUS " + huge + "\n", noJoints},
      {"  ARM_STATUSX 1 2\n", noJoints},
      {"  ARM_SET1 1 nan\n",
       [](tavrik::Tavrik& a) {
         // A nan inside a set leaves a 0 in its place but does not make the set invalid. This
         // differs from a finite value beyond the travel, which a set keeps.
         EXPECT_TRUE(a.sets.armSetValid[0]);
         EXPECT_EQ(a.sets.armSet[0][SR], 1.0);
         EXPECT_EQ(a.sets.armSet[0][SY], 0.0);
       }},
      {"  ACTIVE_LEE 2\n", baseStays},
      {"  ACTIVE_LEE -1\n", baseStays},
      {"  ACTIVE_LEE\n", baseStays},
      {"  ACTIVE_LEE zero\n", baseStays},
      {"  ACTIVE_LEE 4294967296\n", baseStays},
      {"  ACTIVE_LEE " + huge + "\n", baseStays},
      {"  ACTIVE_CAMERA 3\n", cameraStays},
      {"  ACTIVE_CAMERA -1\n", cameraStays},
      {"  ACTIVE_CAMERA\n", cameraStays},
      {"  ACTIVE_CAMERA 99999999999\n", cameraStays},
      {"  CAM_STATUS 1 nan 3\n",
       [](tavrik::Tavrik& a) {
         EXPECT_EQ(a.cameras.boomCamAngle, (std::array<double, 4>{1, 0, 3, 0}));
       }},
      {"  FOLDED garbage\n", [](tavrik::Tavrik& a) { EXPECT_EQ(a.fold.foldState.action, AnimState::OPEN); }},
      {"  " + huge + " 1 2\n", noJoints},
      {"  SOMETHING_ELSE 1 2\n  ARM_STATUS 1 2\n", jointsSrSy},
      {"@SUBSYSTEM " + huge + "\n  ARM_STATUS 5\n@ENDSUBSYSTEM\n  ARM_STATUS 1 2\n", jointsSrSy},
      // A block without its end line takes the rest of the arm's lines.
      {"@SUBSYSTEM LEE1\n  ARM_STATUS 1 2\n", noJoints},
  };
  for (const auto& c : cases) {
    // Cut to 60 characters so that a failure does not print the hundred thousand digits.
    SCOPED_TRACE(c.lines.substr(0, 60));
    loadArmWith(c.lines);
    c.check(*arm);
    // After the check the arm must also live through a frame and a save; the saved text is not
    // compared.
    sim().step(0.02);
    saveScenarioText();
  }
}

// Any state the arm can be in now survives save and load to the text.
TEST_F(ScenarioStateTest, SavingTheLoadedStateGivesTheSameText) {
  // The fixed seed repeats the same states on every run, so a failing round can be reproduced by
  // its number.
  std::mt19937 random(20261215);
  std::uniform_real_distribution<double> jointRange(-270, 270);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_real_distribution<double> panRange(-175, 175);
  std::uniform_real_distribution<double> tiltRange(-92, 90);
  std::bernoulli_distribution coin(0.5);
  // Drawn as an int and cast back below, which needs the enumerators from STOPPED to OPENING to
  // follow one another without gaps.
  std::uniform_int_distribution<int> action(AnimState::STOPPED, AnimState::OPENING);
  std::uniform_int_distribution<int> camera(0, 2);
  const auto angle = [&] {
    // Now and then an edge of the range, which must survive as well.
    const double edges[] = {-270, 0, 270};
    // About one angle in ten is an edge. The real distribution excludes its upper bound, so 270
    // would otherwise not come up.
    return unit(random) < 0.1 ? edges[random() % 3] : jointRange(random);
  };

  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    loadArmWith("");
    arm->activeLee = coin(random) ? 1 : 0;
    arm->baseLee = 1 - arm->activeLee;
    JointAngles pose;
    for (int joint = 0; joint < JointAngles::count; ++joint) pose[joint] = angle();
    setJoints(pose);
    for (size_t set = 0; set < arm->sets.armSet.size(); ++set) {
      arm->sets.armSetValid[set] = coin(random);
      // Sets that are not valid are filled as well, so values that leak into the text without
      // their flag would show up after the reload.
      for (int joint = 0; joint < JointAngles::count; ++joint) arm->sets.armSet[set][joint] = angle();
    }
    arm->fold.foldState = {static_cast<AnimState::Action>(action(random)), unit(random)};
    arm->leeLight[0]->Activate(coin(random));
    arm->leeLight[1]->Activate(coin(random));
    arm->cameras.activeCamera = camera(random);
    arm->cameras.boomCamAngle = {panRange(random), tiltRange(random), panRange(random), tiltRange(random)};

    // Copied before the reload, which replaces the arm that `arm` points to; the checks below read
    // the new one.
    const bool lightOn = arm->leeLight[arm->activeLee]->IsActive();
    const auto validSets = arm->sets.armSetValid;
    const std::string saved = saveScenarioText();
    // The first save rounds the random values, and the reload reads those rounded numbers, so the
    // second text must match exactly. A mismatch ends the test here, before the single values are
    // compared.
    ASSERT_EQ(reloadAndSave(saved), saved);

    // What was read is the state, to six decimals.
    for (int joint = 0; joint < JointAngles::count; ++joint)
      EXPECT_EQ(arm->pose.jointAngle[joint], sixDecimals(pose[joint]));
    EXPECT_EQ(arm->sets.armSetValid, validSets);
    EXPECT_EQ(arm->leeLight[arm->activeLee]->IsActive(), lightOn);
    // The base LEE's light may have been on before the save, but it has no line in the text, so it
    // comes back off.
    EXPECT_FALSE(arm->leeLight[arm->baseLee]->IsActive());
  }
}

TEST_F(ScenarioStateTest, GrappledTargetsSurviveTheRoundTrip) {
  // After a walk: LEE2 holds the truss as the base, LEE1 holds a payload.
  loadShips(
      "Truss:StationTruss\n  STATUS Orbiting Earth\n  RPOS 0 0 0\nEND\n"
      "Arm:Tavrik\n  STATUS Orbiting Earth\n  ATTACHED 1:0,Truss\n"
      "  ARM_STATUS 1 2 3 4 5 6 7\n  ACTIVE_LEE 0\n"
      "@SUBSYSTEM LEE1\n  ATTACHED_PAYLOAD Cargo 0\n@ENDSUBSYSTEM\t\t;LEE1\n"
      "@SUBSYSTEM LEE2\n  ATTACHED_PAYLOAD Truss 0\n  BASE\n@ENDSUBSYSTEM\t\t;LEE2\n"
      "END\n"
      "Cargo:Payload\n  STATUS Orbiting Earth\n  ATTACHED 0:0,Arm\nEND\n");
  // The LEEs find their targets in the first frame.
  sim().step(0.02);
  // These checks stop the test if the LEEs did not find their targets, since a round trip of empty
  // LEEs would show nothing.
  ASSERT_NE(arm->lee[0]->targetAttachment, nullptr);
  ASSERT_TRUE(arm->lee[1]->isGrappledToBase);
  const std::string saved = saveScenarioText();
  EXPECT_NE(saved.find("@SUBSYSTEM LEE1\n  ATTACHED_PAYLOAD Cargo 0\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("  ATTACHED 0:0,Arm\n"), std::string::npos) << saved;

  // `arm` is not looked up again after this load, so from here on only the text is compared. The
  // step matches the one run before the first save.
  freshSimulation();
  loadScenarioText(saved);
  sim().step(0.02);
  EXPECT_EQ(saveScenarioText(), saved);
}

// A save before the first frame writes the state as loaded: the LEEs'
// targets and the dialog the scenario asked for.
TEST_F(ScenarioStateTest, ASaveBeforeTheFirstFrameWritesTheStateAsLoaded) {
  // Cargo has no ATTACHED line, so only LEE2's block ties it to the arm; a save that wrote nothing
  // but host attachments would lose it.
  const std::string ships =
      "Truss:StationTruss\n  STATUS Orbiting Earth\n  RPOS 0 0 0\nEND\n"
      "Arm:Tavrik\n  STATUS Orbiting Earth\n  ATTACHED 0:0,Truss\n  DIALOG\n"
      "@SUBSYSTEM LEE1\n  ATTACHED_PAYLOAD Truss 0\n  BASE\n@ENDSUBSYSTEM\t\t;LEE1\n"
      "@SUBSYSTEM LEE2\n  ATTACHED_PAYLOAD Cargo 0\n@ENDSUBSYSTEM\t\t;LEE2\n"
      "END\n"
      "Cargo:Payload\n  STATUS Orbiting Earth\n  RPOS 0 40 0\nEND\n";
  loadShips(ships);
  sim().step(0.02);
  const std::string afterAFrame = saveScenarioText();
  ASSERT_NE(afterAFrame.find("  ATTACHED_PAYLOAD Cargo 0\n"), std::string::npos) << afterAFrame;

  // The same text again, this time saved without a step, when the LEEs have not yet looked for the
  // vessels they name.
  loadShips(ships);
  const std::string beforeAFrame = saveScenarioText();
  EXPECT_NE(beforeAFrame.find("@SUBSYSTEM LEE1\n  ATTACHED_PAYLOAD Truss 0\n  BASE \n@ENDSUBSYSTEM"),
            std::string::npos)
      << beforeAFrame;
  EXPECT_NE(beforeAFrame.find("@SUBSYSTEM LEE2\n  ATTACHED_PAYLOAD Cargo 0\n@ENDSUBSYSTEM"), std::string::npos)
      << beforeAFrame;
  EXPECT_NE(beforeAFrame.find("  DIALOG\n"), std::string::npos) << beforeAFrame;
  // Reloaded, it holds what the first load held.
  freshSimulation();
  // One step, as for `afterAFrame`, so both texts describe the same moment and can be compared
  // whole.
  loadScenarioText(beforeAFrame);
  sim().step(0.02);
  EXPECT_EQ(saveScenarioText(), afterAFrame);
}

// The simulator's own vessel lines are the vessel's state, not its
// module's: kept for a module's vessel too. Each vessel has its own
// attitude mode.
TEST_F(ScenarioStateTest, TheSimulatorsOwnLinesAreKeptAndEachVesselHasItsAttitudeMode) {
  loadShips(
      "Arm:Tavrik\n  STATUS Orbiting Earth\n  RPOS 0 10 0\n  VROT 0 0 0\n  RCSMODE 2\n  AFCMODE 7\n"
      "  NAVFREQ 0 0\n  XPDR 466\n  NOT_A_KEY 5\nEND\n"
      "Other:Tavrik\n  STATUS Orbiting Earth\n  RPOS 0 40 0\nEND\n");
  // The second arm has no RCSMODE line and must show the default 1, which it would not if the mode
  // were shared between vessels.
  EXPECT_EQ(arm->GetAttitudeMode(), 2);
  EXPECT_EQ(object<tavrik::Tavrik>("Other")->GetAttitudeMode(), 1);
  sim().step(0.02);
  const std::string saved = saveScenarioText();
  // The order is the writer's, not the input's: RCSMODE was read after VROT but is written before
  // it, and these lines come ahead of the arm's own.
  EXPECT_NE(saved.find("  RCSMODE 2\n  VROT 0 0 0\n  AFCMODE 7\n  NAVFREQ 0 0\n  XPDR 466\n  ARM_STATUS"),
            std::string::npos)
      << saved;
  EXPECT_EQ(saved.find("NOT_A_KEY"), std::string::npos) << "what the module leaves is not the simulator's";
  // Equal positions mean the long text begins at the ship's header, with RVEL following RPOS
  // directly.
  EXPECT_EQ(saved.find("Other:Tavrik\n  STATUS Orbiting Earth\n  RPOS 0.000000 40.000000 0.000000\n  RVEL "),
            saved.find("Other:Tavrik"));
  EXPECT_EQ(reloadAndSave(saved), saved);
}
