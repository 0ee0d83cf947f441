// Script actions applied to a running host: keys, focus, input boxes,
// levels, attitude mode, camera view, saves, and what modules set on
// annotations and the camera.
#include <gtest/gtest.h>

#include "ops_fixture.h"

namespace {

using namespace ops_test;

class OperatorActions : public OpsFixture {};

TEST_F(OperatorActions, KeysSetTheKeyStateAndReachTheFocusVessel) {
  act("0 key down LCONTROL");
  act("0 key down space");
  act("0 key up LCONTROL");
  const auto& keys = arm().keys;
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[1].code, static_cast<DWORD>(OAPI_KEY_SPACE));
  EXPECT_TRUE(keys[1].down);
  EXPECT_TRUE(keys[1].heldInState);  // the state is updated before the event is sent
  EXPECT_EQ(keys[2].code, static_cast<DWORD>(OAPI_KEY_LCONTROL));
  EXPECT_FALSE(keys[2].down);
  EXPECT_FALSE(keys[2].heldInState);
  EXPECT_TRUE(KEYDOWN(sim().ops().keyState.data(), OAPI_KEY_SPACE));
  EXPECT_FALSE(KEYDOWN(sim().ops().keyState.data(), OAPI_KEY_LCONTROL));

  act("0 focus OTHER");
  act("0 key up SPACE");
  EXPECT_EQ(arm().keys.size(), 3u);
  EXPECT_EQ(object<RecordingVessel>("Other")->keys.size(), 1u);
}

TEST_F(OperatorActions, AFocusOnNoVesselNamesTheScriptLine) {
  const host::Script script = host::parseScript("ops.script", {"# focus", "1 focus Arm", "2 focus Nobody"});
  try {
    host::checkFocusNames(sim(), script);
    FAIL() << "no error";
  } catch (const host::InputError& e) {
    EXPECT_EQ(e.file, "ops.script");
    EXPECT_EQ(e.line, 3);
  }
  EXPECT_THROW(host::applyAction(sim(), script.file, script.actions[1]), host::InputError);
  EXPECT_EQ(sim().focus(), vessel("Arm"));
}

// The focus vessel's module answers: the report takes its grapple report
// whole however long, and a disabled control's warning gives its reason.
TEST_F(OperatorActions, TheFocusModulesAnswersReachTheReportAndTheWarningWhole) {
  act("0 report " + dir + "/silent.txt");
  EXPECT_NE(readFile(dir + "/silent.txt").find("\nThe focus vessel Arm gives no grapple report.\n"), std::string::npos);

  arm().answer = "LEE: " + std::string(10000, 'a') + "\n";
  act("0 report " + dir + "/scene.txt");
  const std::string report = readFile(dir + "/scene.txt");
  EXPECT_EQ(report.rfind("Scene at 0.000 s\n\nArm (class OpsTest) at (0.000, 0.000, 0.000) m, AROT 0.0 0.0 0.0\n", 0), 0u) << report;
  const std::string grapples = "\nGrapples of the focus vessel Arm:\n" + arm().answer;
  ASSERT_GE(report.size(), grapples.size());
  EXPECT_EQ(report.substr(report.size() - grapples.size()), grapples);

  arm().answer = "it is switched off";
  HWND dialog = openDialog();
  EnableWindow(GetDlgItem(dialog, kPlusX), FALSE);
  act("0 click 101");
  EXPECT_TRUE(logHas("test.script:1: control 101 (+X) is disabled: it is switched off"));
  ASSERT_FALSE(arm().questions.empty());
  EXPECT_EQ(arm().questions.back(), std::make_pair(ARM_QUERY_DISABLED_REASON, kPlusX));
}

struct Answer {
  std::string text;
  void* context;
};

std::vector<Answer>& answers() {
  static std::vector<Answer> a;
  return a;
}

bool acceptingBox(void*, char* text, void* context) {
  answers().push_back({text, context});
  return true;
}

bool refusingBox(void*, char* text, void* context) {
  answers().push_back({text, context});
  return false;
}

// One box at a time, as in the simulator: a box opened while another is
// open replaces it; a box that refuses the text stays open.
TEST_F(OperatorActions, TypedTextAnswersTheOneOpenInputBox) {
  answers().clear();
  int first = 1, second = 2, third = 3;
  char firstTitle[] = "First", secondTitle[] = "Second", thirdTitle[] = "Third";
  oapiOpenInputBox(firstTitle, refusingBox, nullptr, 20, &first);
  oapiOpenInputBox(secondTitle, refusingBox, nullptr, 60, &second);
  act("0 type  1234567 # not a comment");
  act("0 type again");
  ASSERT_EQ(answers().size(), 2u);
  EXPECT_EQ(answers()[0].text, " 1234567 # not a comment");
  EXPECT_EQ(answers()[0].context, &second);
  EXPECT_EQ(answers()[1].context, &second);
  ASSERT_TRUE(sim().ops().inputBox);
  EXPECT_EQ(sim().ops().inputBox->title, "Second");
  oapiOpenInputBox(thirdTitle, acceptingBox, nullptr, 20, &third);
  act("0 type 10 20 30");
  ASSERT_EQ(answers().size(), 3u);
  EXPECT_EQ(answers()[2].context, &third);
  EXPECT_FALSE(sim().ops().inputBox);
}

// While a box is open it takes the keyboard: no key reaches a vessel.
TEST_F(OperatorActions, NoKeyReachesAVesselWhileAnInputBoxIsOpen) {
  answers().clear();
  int context = 1;
  char title[] = "Box";
  oapiOpenInputBox(title, acceptingBox, nullptr, 20, &context);
  act("0 key down 2");
  EXPECT_TRUE(arm().keys.empty());
  EXPECT_TRUE(logHas("test.script:1: the key goes to the open input box \"Box\""));
  act("0 type 5");
  act("0 key down 2");
  EXPECT_EQ(arm().keys.size(), 1u);
}

TEST_F(OperatorActions, TypingWithNoBoxOpenIsALogLineNotAFault) {
  act("0 type 5");
  EXPECT_TRUE(logHas("test.script:1: no input box is open"));
}

TEST_F(OperatorActions, LevelsAttitudeAndViewReachTheHost) {
  act("0 level 3 0.25");
  act("0 level 64 1");
  EXPECT_EQ(vessel("Arm")->operatorLevels.at(THGROUP_ATT_PITCHUP), 0.25);
  EXPECT_EQ(vessel("Arm")->operatorLevels.at(THGROUP_USER), 1.0);
  act("0 attitude 2");
  EXPECT_EQ(vessel("Arm")->object->GetAttitudeMode(), 2);
  act("0 view external");
  EXPECT_FALSE(oapiCameraInternal());
  act("0 view internal");
  EXPECT_TRUE(oapiCameraInternal());
}

// The vessel hears the operator's level only for a group it has, and only in
// the attitude mode that group belongs to, once a step has taken the input.
TEST_F(OperatorActions, AGroupLevelReachesTheVesselOnlyForAGroupItHas) {
  THRUSTER_HANDLE thruster = arm().CreateThruster(_V(0, 0, 0), _V(1, 0, 0), 0.0, arm().CreatePropellantResource(1.0));
  arm().CreateThrusterGroup(&thruster, 1, THGROUP_ATT_PITCHUP);
  act("0 attitude 1");
  act("0 level 3 0.25");
  act("0 level 4 0.5");
  EXPECT_EQ(arm().GetThrusterGroupLevel(THGROUP_ATT_PITCHUP), 0.0) << "before a step takes the input";
  sim().step(0.02);
  EXPECT_EQ(arm().GetThrusterGroupLevel(THGROUP_ATT_PITCHUP), 0.25);
  EXPECT_EQ(arm().GetThrusterGroupLevel(THGROUP_ATT_PITCHDOWN), 0.0);  // no such group
  EXPECT_EQ(arm().GetThrusterGroupLevel(THGROUP_ATT_YAWLEFT), 0.0);    // neither group nor level
  act("0 attitude 2");
  EXPECT_EQ(arm().GetThrusterGroupLevel(THGROUP_ATT_PITCHUP), 0.25);
  sim().step(0.02);
  EXPECT_EQ(arm().GetThrusterGroupLevel(THGROUP_ATT_PITCHUP), 0.0);
}

TEST_F(OperatorActions, SaveWritesTheScenarioNow) {
  act("0 save " + dir + "/now.scn");
  EXPECT_NE(readFile(dir + "/now.scn").find("Other:OpsTest"), std::string::npos);
}

TEST_F(OperatorActions, AnnotationsCameraAndGrapplePointsKeepWhatModulesSet) {
  NOTEHANDLE handle = oapiCreateAnnotation(true, 1.0, _V(1, 1, 0));
  const HostAnnotation* note = host::asAnnotation(handle);
  oapiAnnotationSetPos(handle, 0.1, 0.2, 0.3, 0.4);
  char text[] = "LEE camera";
  oapiAnnotationSetText(handle, text);
  EXPECT_EQ(note->text, "LEE camera");
  EXPECT_EQ(note->box[3], 0.4);
  oapiAnnotationSetText(handle, nullptr);
  EXPECT_EQ(note->text, "");
  oapiCameraSetCockpitDir(0.5, -0.25);
  EXPECT_EQ(sim().ops().cockpitPolar, 0.5);
  EXPECT_EQ(sim().ops().cockpitAzimuth, -0.25);
  oapiSetShowGrapplePoints(true);
  EXPECT_TRUE(sim().ops().showGrapplePoints);
}

}  // namespace

// Escape closes the box: the callback never hears of it, and with no box
// open there is nothing to cancel.
TEST_F(OperatorActions, CancelClosesTheInputBoxWithoutAnswering) {
  answers().clear();
  int context = 1;
  char title[] = "Box";
  oapiOpenInputBox(title, acceptingBox, nullptr, 20, &context);
  act("0 cancel");
  EXPECT_FALSE(sim().ops().inputBox);
  EXPECT_TRUE(answers().empty());
  EXPECT_TRUE(logHas("Input box \"Box\" cancelled"));
  act("0 cancel");
  EXPECT_TRUE(logHas("test.script:1: no input box is open to cancel"));
}

// A keypad key the vessel does not take drives the attitude thrusters of
// the current mode while held; '/' toggles the mode, Ctrl + '/' ends it.
TEST_F(OperatorActions, KeypadKeysTheVesselLeavesDriveItsAttitudeThrusters) {
  act("0 focus Plate");
  HostVessel& plate = *vessel("Plate");
  const auto level = [&plate](int group) {
    const auto found = plate.operatorLevels.find(group);
    return found == plate.operatorLevels.end() ? 0.0 : found->second;
  };
  act("0 key down NUMPAD2");
  EXPECT_EQ(level(THGROUP_ATT_PITCHUP), 1.0);
  act("0 key down divide");
  EXPECT_EQ(plate.attitudeMode, 2);
  act("0 key up NUMPAD2");
  EXPECT_EQ(level(THGROUP_ATT_PITCHUP), 0.0);  // let go in the other mode, it still stops
  act("0 key down NUMPAD9");
  EXPECT_EQ(level(THGROUP_ATT_BACK), 1.0);
  act("0 key up NUMPAD9");
  act("0 key down RCONTROL");
  act("0 key down DIVIDE");
  EXPECT_EQ(plate.attitudeMode, 0);
  act("0 key down NUMPAD8");
  EXPECT_EQ(level(THGROUP_ATT_PITCHDOWN) + level(THGROUP_ATT_DOWN), 0.0);

  act("0 focus Arm");  // the recording vessel takes every key itself
  act("0 key down NUMPAD1");
  EXPECT_TRUE(vessel("Arm")->operatorLevels.empty());
}

TEST_F(OperatorActions, F1TheVesselLeavesSwitchesBetweenTheInternalAndTheExternalView) {
  act("0 focus Plate");
  ASSERT_TRUE(sim().ops().internalView);
  act("0 key down F1");
  EXPECT_FALSE(sim().ops().internalView);
  act("0 key up F1");
  EXPECT_FALSE(sim().ops().internalView);
  act("0 key down F1");
  EXPECT_TRUE(sim().ops().internalView);
  act("0 key up F1");
  act("0 focus Arm");  // the recording vessel takes every key itself
  act("0 key down F1");
  EXPECT_TRUE(sim().ops().internalView);
}
