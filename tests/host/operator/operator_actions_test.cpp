// Script actions applied to a running host: keys, focus, input boxes,
// levels, attitude mode, camera view, saves, and what modules set on
// annotations and the camera.
#include <gtest/gtest.h>

#include <algorithm>

#include "arm_telemetry.h"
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

// The simulator's own window keys act, with exactly their modifiers, before
// the module is asked, and the module is asked all the same.
TEST_F(OperatorActions, TheSimulatorsWindowKeysActBeforeTheModuleIsAsked) {
  struct WindowKey {
    std::vector<std::string> keys;  // pressed in order, let go in reverse
    const char* logged;             // null: the simulator leaves the key to the module
  };
  const WindowKey cases[] = {
      {{"LCONTROL", "I"}, "Ctrl+I: the simulator opens its object information window (the host draws none)"},
      {{"RCONTROL", "I"}, "Ctrl+I: the simulator opens its object information window"},
      {{"I"}, nullptr},
      {{"LCONTROL", "LSHIFT", "I"}, nullptr},
      {{"RALT", "I"}, nullptr},
      {{"F3"}, "F3: the simulator opens its vessel selection window"},
      {{"LCONTROL", "F3"}, nullptr},
      {{"RCONTROL", "F4"}, "Ctrl+F4: the simulator opens its custom functions window"},
      {{"F4"}, nullptr},
  };
  for (const WindowKey& c : cases) {
    SCOPED_TRACE(c.keys.back());
    const size_t logBefore = sim().log().lines().size();
    for (const std::string& key : c.keys) act("0 key down " + key);
    const std::vector<std::string> log = test_support::logTexts(sim().log());
    ASSERT_EQ(log.size(), logBefore + (c.logged ? 1 : 0));
    if (c.logged) {
      EXPECT_EQ(log.back().rfind(std::string("test.script:1: ") + c.logged, 0), 0u) << log.back();
    }
    ASSERT_FALSE(arm().keys.empty());
    EXPECT_EQ(arm().keys.back().logLines, log.size()) << "the module is asked after the simulator acted";
    for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key) act("0 key up " + *key);
    EXPECT_EQ(sim().log().lines().size(), log.size()) << "letting go opens nothing";
  }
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
  // The answer whole, then the clearance, which this scene without an arm's links has none of.
  const std::string grapples =
      "\nGrapples of the focus vessel Arm:\n" + arm().answer + "\nClearance: no arm moves near anything.\n";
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

// A module whose telemetry answer is no line: a reader that must go on
// (the console's frames) gets nothing, and the log says so once.
TEST_F(OperatorActions, ATelemetryAnswerThatIsNoLineIsOneWarning) {
  arm().answer = "-1";
  host::TelemetryReader reader;
  EXPECT_THROW(reader.read(*vessel("Arm"), 0), std::runtime_error);
  for (double t : {0.0, 0.02, 0.04}) EXPECT_FALSE(reader.readOrWarn(*vessel("Arm"), t, sim().log()));
  int warnings = 0;
  for (const std::string& line : test_support::logTexts(sim().log()))
    warnings += line == "Arm: the telemetry answer's joint count is not a count; its figures are not shown";
  EXPECT_EQ(warnings, 1);
  arm().answer = "1 10 11 1 2 3 4 5 6 0 0";
  EXPECT_TRUE(reader.readOrWarn(*vessel("Arm"), 0.06, sim().log()));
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
// open replaces it; a box closes after its callback, whatever the callback
// answers, unless the callback opened another.
TEST_F(OperatorActions, TypedTextAnswersTheOneOpenInputBox) {
  answers().clear();
  int first = 1, second = 2, third = 3;
  char firstTitle[] = "First", secondTitle[] = "Second", thirdTitle[] = "Third";
  oapiOpenInputBox(firstTitle, refusingBox, nullptr, 20, &first);
  oapiOpenInputBox(secondTitle, refusingBox, nullptr, 60, &second);
  act("0 type  1234567 # not a comment");
  ASSERT_EQ(answers().size(), 1u);
  EXPECT_EQ(answers()[0].text, " 1234567 # not a comment");
  EXPECT_EQ(answers()[0].context, &second);
  EXPECT_FALSE(sim().ops().inputBox) << "a box that refuses the text closes all the same";
  act("0 type again");
  EXPECT_EQ(answers().size(), 1u);
  EXPECT_TRUE(logHas("test.script:1: no input box is open for the text \"again\""));

  oapiOpenInputBox(thirdTitle, acceptingBox, nullptr, 20, &third);
  act("0 type 10 20 30");
  ASSERT_EQ(answers().size(), 2u);
  EXPECT_EQ(answers()[1].context, &third);
  EXPECT_FALSE(sim().ops().inputBox);
}

// A box opened by the callback of the box answered stays open.
bool reopeningBox(void*, char* text, void* context) {
  answers().push_back({text, context});
  char title[] = "Next";
  oapiOpenInputBox(title, acceptingBox, nullptr, 20, context);
  return false;
}

TEST_F(OperatorActions, ABoxItsCallbackOpensStaysOpen) {
  answers().clear();
  int context = 1;
  char title[] = "First";
  oapiOpenInputBox(title, reopeningBox, nullptr, 20, &context);
  act("0 type 5");
  ASSERT_TRUE(sim().ops().inputBox);
  EXPECT_EQ(sim().ops().inputBox->title, "Next");
}

// The box takes 127 characters; more are cut, and the log says so.
TEST_F(OperatorActions, TypedTextBeyond127CharactersIsCutWithALogLine) {
  int context = 1;
  char title[] = "Long";
  for (const size_t typed : {size_t{127}, size_t{128}, size_t{5000}}) {
    SCOPED_TRACE(typed);
    answers().clear();
    oapiOpenInputBox(title, acceptingBox, nullptr, 20, &context);
    const size_t logBefore = sim().log().lines().size();
    act("0 type " + std::string(typed - 1, '7') + "8");
    ASSERT_EQ(answers().size(), 1u);
    EXPECT_EQ(answers()[0].text.size(), std::min(typed, size_t{127}));
    const bool cut = typed > 127;
    EXPECT_EQ(answers()[0].text.back(), cut ? '7' : '8');
    EXPECT_EQ(logHas("test.script:1: input box \"Long\" takes 127 characters: the " + std::to_string(typed) +
                     " typed are cut to the first 127"),
              cut);
    EXPECT_EQ(sim().log().lines().size(), logBefore + (cut ? 1 : 0));
  }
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
  EXPECT_FALSE(logHas("Arm has no thruster group 3"));
  EXPECT_TRUE(logHas("test.script:1: Arm has no thruster group 4: the level reaches nothing"));
  // A hand controller's stream of levels warns once a push, not once a frame.
  const int warned = sim().log().warnings();
  for (const char* line : {"0 level 4 0.6", "0 level 4 0", "0 level 4 0.1", "0 level 4 0.2"}) act(line);
  EXPECT_EQ(sim().log().warnings(), warned + 1);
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

// The keypad's bindings take Ctrl (low power) and no other modifier; '/'
// switches rotational and linear only while the mode is on, Ctrl + '/'
// between off and rotational.
TEST_F(OperatorActions, KeypadKeysActAloneOrWithCtrlAsTheSimulatorBindsThem) {
  struct KeypadCase {
    const char* what;
    int modeBefore;
    std::vector<std::string> modifiers;
    std::string key;
    int group;  // -1: none fires
    double level;
    int modeAfter;
  };
  const KeypadCase cases[] = {
      {"alone, full level", 1, {}, "NUMPAD2", THGROUP_ATT_PITCHUP, 1.0, 1},
      {"Ctrl, low power", 1, {"LCONTROL"}, "NUMPAD2", THGROUP_ATT_PITCHUP, 0.1, 1},
      {"right Ctrl, low power in linear mode", 2, {"RCONTROL"}, "NUMPAD9", THGROUP_ATT_BACK, 0.1, 2},
      {"Alt, nothing", 1, {"LALT"}, "NUMPAD2", -1, 0, 1},
      {"Shift, nothing", 1, {"RSHIFT"}, "NUMPAD2", -1, 0, 1},
      {"Ctrl and Shift, nothing", 1, {"LCONTROL", "LSHIFT"}, "NUMPAD2", -1, 0, 1},
      {"/ rotational to linear", 1, {}, "DIVIDE", -1, 0, 2},
      {"/ linear to rotational", 2, {}, "DIVIDE", -1, 0, 1},
      {"/ while off, off", 0, {}, "DIVIDE", -1, 0, 0},
      {"Ctrl + / off to rotational", 0, {"LCONTROL"}, "DIVIDE", -1, 0, 1},
      {"Ctrl + / rotational to off", 1, {"RCONTROL"}, "DIVIDE", -1, 0, 0},
      {"Ctrl + / linear to off", 2, {"LCONTROL"}, "DIVIDE", -1, 0, 0},
      {"Shift + /, nothing", 1, {"LSHIFT"}, "DIVIDE", -1, 0, 1},
      {"Alt + /, nothing", 0, {"LALT"}, "DIVIDE", -1, 0, 0},
  };
  act("0 focus Plate");
  HostVessel& plate = *vessel("Plate");
  const auto levelSum = [&plate] {
    double sum = 0;
    for (const auto& [group, level] : plate.operatorLevels) sum += level;
    return sum;
  };
  for (const KeypadCase& c : cases) {
    SCOPED_TRACE(c.what);
    plate.operatorLevels.clear();
    plate.setAttitudeMode(c.modeBefore);
    for (const std::string& modifier : c.modifiers) act("0 key down " + modifier);
    act("0 key down " + c.key);
    EXPECT_EQ(plate.attitudeMode, c.modeAfter);
    EXPECT_EQ(levelSum(), c.level);
    if (c.group >= 0) {
      EXPECT_EQ(plate.operatorLevels[c.group], c.level);
    }
    act("0 key up " + c.key);
    for (const std::string& modifier : c.modifiers) act("0 key up " + modifier);
    EXPECT_EQ(levelSum(), 0.0) << "letting go stops it";
  }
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
