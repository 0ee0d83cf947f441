// The station arm's control dialog: the template and bitmap of its resource
// script, the commands of its buttons, held buttons turned into motion by its
// timer, and the post-step that opens it and keeps it current.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "control_dialog_ids.h"
#include "dialog_picture.h"
#include "dialog_strings.h"
#include "grapple_scene.h"
#include "host_queries.h"
#include "OrbiterAPI.h"
#include "input_error.h"
#include "linked_module.h"
#include "operator_actions.h"
#include "script.h"
#include "tavrik/lee_system.h"
#include "tavrik/module_instance.h"
#include "tavrik_fixture.h"
#include "vessel_query.h"

using namespace tavrik;

namespace {

// The helpers act on the dialog of `which` arm, by default `arm`.
class ControlDialog : public TavrikTest {
 protected:
  // Opens the dialog as Ctrl + Space does and returns it.
  host::Dialog& open() {
    arm->openControlDialog();
    // Looked up after the call because openControlDialog hands nothing back here. The search
    // passes over closing dialogs, so a test that closed an earlier one gets the new one.
    host::Dialog* dialog = openDialog();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  // The open dialog the host keeps with the arm as its context.
  host::Dialog* openDialog(const tavrik::Tavrik* which = nullptr) {
    // A dialog that is closing can still be in the host's list. Skipping it lets a test see the
    // dialog as gone right after IDCANCEL, without stepping a frame first.
    for (const auto& dialog : sim().ops().dialogs)
      if (dialog->context == (which ? which : arm) && !dialog->closing) return dialog.get();
    return nullptr;
  }
  HostWindow& control(int id, const tavrik::Tavrik* which = nullptr) {
    // The result of openDialog is dereferenced unchecked, so the arm's dialog must be open before
    // control, text, click, hold, release or tick is used.
    HostWindow* window = sim().ops().control(*openDialog(which), id);
    EXPECT_NE(window, nullptr) << id;
    return *window;
  }
  // Refers to the live window's text, so each call reads the caption as it is at that moment.
  const std::string& text(int id, const tavrik::Tavrik* which = nullptr) { return control(id, which).text; }
  void click(int id, const tavrik::Tavrik* which = nullptr) {
    // WM_COMMAND carries the control's id in the low word of wParam; the high word stays 0, which
    // is the code of a plain button click. The message goes straight to the dialog, whereas a
    // script click through act() is refused when the control is disabled.
    host::sendDialogMessage(*openDialog(which), WM_COMMAND, static_cast<WPARAM>(id), 0);
  }
  // Sets the button's state and sends no message. Nothing moves until a timer tick finds the
  // button pushed, so a test has to run frames or call tick() afterwards.
  void hold(int id, const tavrik::Tavrik* which = nullptr) { control(id, which).pushed = true; }
  void release(int id, const tavrik::Tavrik* which = nullptr) { control(id, which).pushed = false; }
  // One timer tick between frames.
  void tick() { host::sendDialogMessage(*openDialog(), WM_TIMER, 1, 0); }
  // A key pressed and released, with Control held around it when asked.
  void tap(int key, bool withControl = false) {
    // Control goes down before the key and comes up after it, so both the press and the release of
    // the key happen with Control held.
    if (withControl) sendKey(*arm, OAPI_KEY_LCONTROL, true);
    sendKey(*arm, key, true);
    sendKey(*arm, key, false);
    if (withControl) sendKey(*arm, OAPI_KEY_LCONTROL, false);
  }
  // A script action as the runner applies it.
  void act(const std::string& line) {
    // The one line is parsed as a whole script of its own, which is why warnings from it begin
    // with "test.script:1".
    const host::Script script = host::parseScript("test.script", {line});
    // Actions are applied at once, whatever time the line gives; the tests write 0.
    for (const host::ScriptAction& action : script.actions) host::applyAction(sim(), script.file, action);
  }
  // The module's resources as the host read them.
  const host::ModuleResources& moduleResources() { return vessel("Arm")->module->resources(); }
  // The module's resource script as its build embedded it.
  static std::string moduleScript() {
    int count = 0;
    const ModuleResourceFile* files = ModuleResourceFiles(&count);
    // Entry 0 is taken to be the resource script. The size is passed along with the pointer, so
    // the bytes need no terminating zero.
    return std::string(reinterpret_cast<const char*>(files[0].bytes), files[0].size);
  }
  // The module loads with SCRIPT in place of its resource script.
  static void useScript(const std::string& script) {
    // Both are static because the registered entry point hands out pointers into them after this
    // function has returned, when the module loads. A second call overwrites what the first one
    // set.
    static std::vector<ModuleResourceFile> files;
    static std::string text;
    int count = 0;
    const ModuleResourceFile* embedded = ModuleResourceFiles(&count);
    // The text has to be in place before its address is taken below, since an assignment may move
    // the string's buffer.
    text = script;
    // The whole embedded list is copied and entry 0 alone is changed, so the module's other
    // resource files stay as built.
    files.assign(embedded, embedded + count);
    files[0].bytes = reinterpret_cast<const unsigned char*>(text.data());
    files[0].size = text.size();
    host::ModuleEntryPoints entries = test_support::linkedModuleEntries();
    // The lambda captures nothing and reaches the list through the static variable, so it can
    // serve as a plain function.
    entries.resourceFiles = [](int* n) -> const ModuleResourceFile* {
      *n = static_cast<int>(files.size());
      return files.data();
    };
    // The registration has to come before loadArm(), because the script is read when the module
    // loads.
    host::ModuleRegistry::registerInProcess("TavrikD", entries);
  }
  // Replaces the first line of TEXT that holds PART with LINE and returns its number.
  static int replaceLine(std::string& text, const std::string& part, const std::string& line) {
    const std::size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    // On the first line rfind finds no newline and returns npos; adding 1 wraps it to 0, the start
    // of the text.
    const std::size_t start = text.rfind('\n', at) + 1;
    // The newline itself stays, so even an empty LINE leaves a blank line behind and the numbers
    // of the lines after it do not shift.
    text.replace(start, text.find('\n', at) - start, line);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(start), '\n'));
  }
  // Two arms: `arm` ("Arm", the focus vessel) and the one returned ("Arm2").
  tavrik::Tavrik* loadTwoArms() {
    loadArm("Arm2:Tavrik\n  STATUS Orbiting Earth\n  RPOS 0 -10 0\nEND\n");
    return object<tavrik::Tavrik>("Arm2");
  }
};

// The number of times `part` occurs in `text`.
int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  // The search resumes after each match, so matches do not overlap: "aa" occurs twice in "aaaa".
  // `part` must not be empty, or the search would stay on the same spot.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

const host::DialogControl* find(const host::DialogTemplate& dialog, int id) {
  const auto found = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                  [id](const host::DialogControl& c) { return c.id == id; });
  // Points into the template's own list, so it is valid as long as the template is, and two
  // results from one template can be compared for their order in the list.
  return found == dialog.controls.end() ? nullptr : &*found;
}

TEST_F(ControlDialog, TheResourceScriptDescribesTheStationArmsDialog) {
  loadArm();
  const host::ModuleResources& resources = moduleResources();
  const host::DialogTemplate* dialog = resources.dialog(arm::control_dialog::TEMPLATE);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(resources.dialog(101), nullptr);
  EXPECT_EQ(dialog->title, "Tavrik Controls");
  EXPECT_EQ(dialog->width, 217);
  EXPECT_EQ(dialog->height, 378);
  EXPECT_EQ(dialog->font, "Ms Shell Dlg");
  EXPECT_EQ(dialog->pointSize, 8);
  // The 58 controls are the 14 group boxes and 43 push buttons counted below, plus the hazard
  // picture.
  ASSERT_EQ(dialog->controls.size(), 58u);

  int groupBoxes = 0;
  std::set<int> buttons;
  for (const host::DialogControl& c : dialog->controls) {
    if (c.kind == host::ControlKind::GroupBox) ++groupBoxes;
    if (c.kind == host::ControlKind::PushButton) {
      // insert reports false for an id already in the set. Push button ids have to be unique
      // because commands and lookups name a button by its id alone.
      EXPECT_TRUE(buttons.insert(c.id).second) << "twice: " << c.id;
    }
  }
  EXPECT_EQ(groupBoxes, 14);
  EXPECT_EQ(buttons.size(), 43u);
  test_support::expectEveryButtonSaysWhatItDoes(resources, *dialog);
  EXPECT_EQ(dialog->controlNamed("sr_plus")->id, 1033);

  struct Expected {
    int id;
    const char* text;
    int x, y, width, height;
  };
  // A sample of buttons and group boxes. Positions and sizes are in dialog units, as the resource
  // script gives them, not in pixels.
  const Expected cases[] = {
      {1025, "+WY", 69, 39, 30, 20},          {1032, "-SR", 15, 189, 30, 20},
      {40000, "OFF", 29, 234, 58, 14},        {1035, "Grapple", 123, 19, 80, 20},
      {1003, "ABORT MOTION", 131, 52, 65, 33}, {1049, "Speed 1", 137, 104, 55, 15},
      {1069, "Select Joint", 121, 135, 44, 15}, {1063, "4", 180, 247, 20, 15},
      {40004, "-Y", 120, 298, 30, 20},        {40002, "EE Frame", 133, 358, 67, 14},
      {40003, "Display", 21, 358, 67, 14},     {0, "LEE Light", 7, 223, 99, 34},
      {40001, "Grapple Points", 9, 348, 95, 27}, {40005, "Ref Frame", 118, 349, 95, 27},
  };
  for (const Expected& e : cases) {
    const host::DialogControl* c = find(*dialog, e.id);
    ASSERT_NE(c, nullptr) << e.id;
    EXPECT_EQ(c->text, e.text);
    EXPECT_EQ(c->x, e.x) << e.id;
    EXPECT_EQ(c->y, e.y) << e.id;
    EXPECT_EQ(c->width, e.width) << e.id;
    EXPECT_EQ(c->height, e.height) << e.id;
  }

  // The abort button lies on the hazard picture, drawn after it.
  const host::DialogControl* picture = find(*dialog, arm::control_dialog::HAZARD_PICTURE);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->kind, host::ControlKind::Bitmap);
  EXPECT_EQ(picture->bitmapId, arm::control_dialog::HAZARD_BITMAP);
  // Both pointers lead into the same vector, so the lower address is the control listed earlier,
  // and that one is drawn first.
  EXPECT_LT(picture, find(*dialog, arm::control_dialog::ABORT_BUTTON));
}

TEST_F(ControlDialog, TheHazardBitmapHasDiagonalYellowAndBlackStripes) {
  loadArm();
  const host::Bitmap* bitmap = moduleResources().bitmap(arm::control_dialog::HAZARD_BITMAP);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(moduleResources().bitmap(102), nullptr);
  EXPECT_EQ(bitmap->width, 87);
  EXPECT_EQ(bitmap->height, 55);
  const auto pixel = [bitmap](int x, int y) {
    // Three bytes a pixel, row after row with no padding: at a width of 87, pixel (2, 1) starts at
    // byte 3 * (87 + 2) = 267.
    const unsigned char* p = bitmap->rgb.data() + 3 * (y * bitmap->width + x);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const std::array<int, 3> yellow{255, 204, 0}, black{0, 0, 0};
  int yellowPixels = 0;
  for (int y = 0; y < bitmap->height; ++y) {
    for (int x = 0; x < bitmap->width; ++x) {
      ASSERT_TRUE(pixel(x, y) == yellow || pixel(x, y) == black) << x << ", " << y;
      // The comparison adds 1 for a yellow pixel and 0 for a black one.
      yellowPixels += pixel(x, y) == yellow;
      // The neighbour up and to the right exists only below the first row and left of the last
      // column. Equal colours along that direction everywhere make the stripes diagonal.
      if (x + 1 < bitmap->width && y > 0) {
        ASSERT_EQ(pixel(x, y), pixel(x + 1, y - 1)) << "diagonal at " << x << ", " << y;
      }
    }
  }
  // The stripes are about equally wide: of 87 * 55 = 4785 pixels, 2392 give or take 478 have to be
  // yellow.
  EXPECT_NEAR(yellowPixels, bitmap->width * bitmap->height / 2, bitmap->width * bitmap->height / 10);
}

TEST_F(ControlDialog, WhatTheResourceScriptSaysIsWhatTheHostShows) {
  // Another caption, "+EP" renamed and moved, "-EP" gone.
  std::string script = moduleScript();
  // All edits are made on the text before useScript and loadArm, since the dialog is built from
  // what the module load reads.
  replaceLine(script, "CAPTION \"", "CAPTION \"Station Arm\"");
  replaceLine(script, "\"+EP\"", "    PUSHBUTTON \"Elbow up\", IDC_EP_PLUS, 60, 100, 40, 20");
  replaceLine(script, "\"-EP\"", "");
  useScript(script);
  loadArm();
  host::Dialog& dialog = open();
  EXPECT_EQ(dialog.window.text, "Station Arm");
  EXPECT_EQ(text(arm::control_dialog::JOINT_BUTTONS[3].plus), "Elbow up");
  // The button whose line was blanked has no window at all, not merely a hidden one.
  EXPECT_EQ(sim().ops().control(dialog, arm::control_dialog::JOINT_BUTTONS[3].minus), nullptr);
  // One fewer than the 58 controls of the unchanged script.
  EXPECT_EQ(dialog.controls.size(), 57u);

  const host::Picture picture = host::dialogPicture(dialog);
  // The picture is checked as well as the windows, so that a new caption and position also show up
  // in what is drawn.
  bool titled = false, elbowUpBox = false;
  for (const host::PictureItem& item : picture.items()) {
    titled = titled || item.text == "Station Arm";
    EXPECT_NE(item.text, "-EP");
    // 60, 100 and 40 x 20 dialog units in pixels below the 24-pixel caption.
    elbowUpBox = elbowUpBox || (item.kind == host::PictureItem::Shape && item.points.size() == 5 &&
                                item.points[0].x == 90 && item.points[0].y == 186.5 && item.points[2].x == 150 &&
                                item.points[2].y == 219);
  }
  EXPECT_TRUE(titled);
  EXPECT_TRUE(elbowUpBox);
}

TEST_F(ControlDialog, AFaultInTheResourceScriptStopsTheLoadNamingTheScriptAndLine) {
  std::string script = moduleScript();
  // The keyword is misspelled on purpose. replaceLine keeps the line count, so the number it
  // returns is the one the error has to name.
  const int line = replaceLine(script, "\"+EP\"", "    PUSHBUTON \"+EP\", IDC_EP_PLUS, 70, 102, 30, 20");
  useScript(script);
  try {
    loadArm();
    // Reached only if the load did not throw. FAIL returns from the test and throws nothing, so
    // the catch below does not see it.
    FAIL() << "loaded";
  } catch (const host::InputError& e) {
    EXPECT_EQ(e.file, "tavrik/TavrikD.rc");
    EXPECT_EQ(e.line, line);
    EXPECT_NE(std::string(e.what()).find("not PUSHBUTON"), std::string::npos) << e.what();
  }
}

TEST_F(ControlDialog, HoldingAJointButtonTurnsItsJointAtTheSpeedSetting) {
  loadArm();
  arm->settings.armSpeed = 5;
  open();
  const double opened = oapiGetSimTime();
  hold(1021);  // +EP
  run(2.0, 0.05);
  // The last frame brings the tick for the full 2 s, which is why the clock reads 2.05 s while the
  // joint has turned for 2 s: 5 deg/s * 2 s = 10 degrees.
  sim().step(0.05);  // the tick 2 s after opening
  release(1021);
  EXPECT_NEAR(oapiGetSimTime() - opened, 2.05, 1e-9);
  EXPECT_NEAR(arm->pose.jointAngle[EP], 10.0, 1e-9);
  run(0.5);
  EXPECT_NEAR(arm->pose.jointAngle[EP], 10.0, 1e-9) << "let go";
}

TEST_F(ControlDialog, OnlyTheFirstHeldButtonInTheTestOrderActs) {
  loadArm();
  open();
  // A tick turns a joint by the time passed since the tick before, so some time has to go by for
  // the held button to show an effect.
  run(0.1);
  hold(1023);  // +WR
  hold(1032);  // -SR
  hold(1043);  // +X
  // Three buttons are down, two for joints and one for translation. The tick acts on +WR alone and
  // does not even mark a translation as pending.
  tick();
  EXPECT_GT(arm->pose.jointAngle[WR], 0.0);
  EXPECT_EQ(arm->pose.jointAngle[SR], 0.0);
  EXPECT_FALSE(arm->dialog.dlgTransPending);

  // Without joint buttons, translation wins over rotation; the other axes
  // keep what they held.
  release(1023);
  release(1032);
  hold(40009);  // -P
  // The marker 0.5 on the y axis shows whether the tick writes the whole vector or just the axis
  // of the held button.
  arm->dialog.dlgTrans = {0, 0.5, 0};
  tick();
  EXPECT_TRUE(arm->dialog.dlgTransPending);
  EXPECT_FALSE(arm->dialog.dlgRotPending);
  EXPECT_EQ(arm->dialog.dlgTrans.x, 1.0);
  EXPECT_EQ(arm->dialog.dlgTrans.y, 0.5);

  release(1043);
  // Both held buttons are rotations now. -P sets x to -1 and ends the search, so y stays 0
  // although -Y is down too.
  hold(40004);  // -Y, after -P in the test order
  tick();
  EXPECT_TRUE(arm->dialog.dlgRotPending);
  EXPECT_EQ(arm->dialog.dlgRot.x, -1.0);
  EXPECT_EQ(arm->dialog.dlgRot.y, 0.0);
  EXPECT_EQ(arm->dialog.dialogDt, 0.0) << "no time passed since the previous tick";
}

TEST_F(ControlDialog, AHeldTranslationButtonFliesTheEndEffector) {
  loadArm();
  JointAngles bent;
  bent[SP] = 30;
  bent[EP] = -60;
  bent[WP] = 30;
  setJoints(bent);
  open();
  sim().step(0.02);
  const VECTOR3 start = arm->pose.eePos;
  hold(1043);  // +X
  run(1.0);
  release(1043);
  // A command set by the last tick with the button down may still be waiting. This frame uses it
  // up, and with the button released no new one takes its place.
  sim().step(0.02);
  EXPECT_FALSE(arm->dialog.dlgTransPending) << "each pre-step consumes the command";
  EXPECT_GT(length(arm->pose.eePos - start), 0.01);
}

TEST_F(ControlDialog, ButtonsSwitchSettingsAndNameThem) {
  loadArm();
  open();
  // The speeds go round in a cycle: from the initial 1 to 2, 5 and 10, and back to 1.
  for (int speed : {2, 5, 10, 1}) {
    click(arm::control_dialog::SPEED_BUTTON);
    EXPECT_EQ(arm->settings.armSpeed, speed);
  }

  // This button names the frame in use, and its text changes with the click itself; no frame is
  // stepped in this test.
  EXPECT_EQ(text(arm::control_dialog::REF_FRAME_BUTTON), "EE Frame");
  click(arm::control_dialog::REF_FRAME_BUTTON);
  EXPECT_EQ(arm->settings.refFrame, 1);
  EXPECT_EQ(text(arm::control_dialog::REF_FRAME_BUTTON), "Shoulder Frame");
  click(arm::control_dialog::REF_FRAME_BUTTON);
  EXPECT_EQ(arm->settings.refFrame, 0);
  EXPECT_EQ(text(arm::control_dialog::REF_FRAME_BUTTON), "EE Frame");

  // Unlike the frame button, this one names what the next click will do: "Display" while the
  // points are hidden, "Hide" while they are shown.
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_POINTS_BUTTON), "Display");
  click(arm::control_dialog::GRAPPLE_POINTS_BUTTON);
  EXPECT_TRUE(arm->settings.showGrapplePoints);
  // The arm's setting and the host's own flag have to agree after each click.
  EXPECT_TRUE(sim().ops().showGrapplePoints);
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_POINTS_BUTTON), "Hide");
  click(arm::control_dialog::GRAPPLE_POINTS_BUTTON);
  EXPECT_FALSE(arm->settings.showGrapplePoints);
  EXPECT_FALSE(sim().ops().showGrapplePoints);
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_POINTS_BUTTON), "Display");
}

TEST_F(ControlDialog, LightAndSpeedTextsFollowInTheNextPostStep) {
  loadArm();
  open();
  sim().step(0.02);
  EXPECT_EQ(text(arm::control_dialog::LIGHT_BUTTON), "OFF");
  click(arm::control_dialog::LIGHT_BUTTON);
  click(arm::control_dialog::SPEED_BUTTON);
  // The click switches the light at once, and only the one on the active LEE. The button texts
  // asserted next are still the old ones until a post-step refreshes them.
  EXPECT_TRUE(arm->leeLight[arm->activeLee]->IsActive());
  EXPECT_FALSE(arm->leeLight[arm->baseLee]->IsActive());
  EXPECT_EQ(text(arm::control_dialog::LIGHT_BUTTON), "OFF");
  EXPECT_EQ(text(arm::control_dialog::SPEED_BUTTON), "Speed 1");
  sim().step(0.02);
  EXPECT_EQ(text(arm::control_dialog::LIGHT_BUTTON), "ON");
  EXPECT_EQ(text(arm::control_dialog::SPEED_BUTTON), "Speed 2");
  click(arm::control_dialog::LIGHT_BUTTON);
  sim().step(0.02);
  EXPECT_EQ(text(arm::control_dialog::LIGHT_BUTTON), "OFF");
  EXPECT_FALSE(arm->leeLight[arm->activeLee]->IsActive());
}

TEST_F(ControlDialog, StoredConfigurationsAreRecalledOnlyOnceStored) {
  loadArm();
  open();
  sim().step(0.02);
  // Before anything is stored there is nothing to recall, so each recall button is disabled from
  // the first post-step on.
  for (int recall : arm::control_dialog::RECALL_BUTTONS) EXPECT_FALSE(control(recall).enabled) << recall;

  ASSERT_TRUE(arm->setJoint(EP, 42));
  click(1056);  // store 3
  sim().step(0.02);
  EXPECT_TRUE(control(1064).enabled) << "recall 3";
  EXPECT_FALSE(control(1059).enabled);
  // The joint leaves 42 before the recall, so the 42 found afterwards can only come from the
  // stored configuration.
  ASSERT_TRUE(arm->setJoint(EP, 0));
  click(1064);
  // A recall fills the targets for a later sequence and leaves the pose alone.
  EXPECT_EQ(arm->sets.jointTarget[EP], 42.0);
  EXPECT_EQ(arm->pose.jointAngle[EP], 0.0) << "a recall moves nothing";
}

TEST_F(ControlDialog, AbortIsEnabledExactlyWhileASequenceRuns) {
  loadArm();
  open();
  sim().step(0.02);
  EXPECT_FALSE(control(arm::control_dialog::ABORT_BUTTON).enabled);
  arm->sets.jointTarget[SR] = 30;
  click(arm::control_dialog::JOINT_SEQUENCE_BUTTON);
  ASSERT_TRUE(sim().ops().inputBox);
  EXPECT_EQ(sim().ops().inputBox->title, "ARM SEQ");
  // The click has already copied the targets into the sequence, though the sequence does not run
  // until it gets its value from the input box.
  EXPECT_EQ(arm->sequence.seqTarget[SR], 30.0);
  // Started directly instead of by typing into the box. The sequence has to outlast the next
  // frame, so that the abort button is enabled and has something to stop.
  arm->startJointSequence(1000000);
  sim().step(0.02);
  EXPECT_TRUE(control(arm::control_dialog::ABORT_BUTTON).enabled);
  click(arm::control_dialog::ABORT_BUTTON);
  EXPECT_FALSE(arm->sequence.seqRunning);
  // Read after the abort and compared after another frame, to show that the joint no longer moves.
  const double stopped = arm->pose.jointAngle[SR];
  sim().step(0.02);
  EXPECT_FALSE(control(arm::control_dialog::ABORT_BUTTON).enabled);
  EXPECT_EQ(arm->pose.jointAngle[SR], stopped);
}

TEST_F(ControlDialog, TheJointBoxesOpenFromTheirButtons) {
  loadArm();
  open();
  click(arm::control_dialog::SINGLE_JOINT_BUTTON);
  ASSERT_TRUE(sim().ops().inputBox);
  EXPECT_EQ(sim().ops().inputBox->title, "Joint (1-7) and Value (degrees)");
  click(arm::control_dialog::ALL_JOINTS_BUTTON);
  ASSERT_TRUE(sim().ops().inputBox) << "the second box replaces the first";
  EXPECT_EQ(sim().ops().inputBox->title, "SR    SY    SP    EP    WP    WY    WR");
}

TEST_F(ControlDialog, TheGrappleButtonTakesWhatIsInReachAndLetsGo) {
  loadArm(grapple_scene::payload("Cargo", {0, 40, 0}));
  open();
  sim().step(0.02);
  EXPECT_FALSE(control(arm::control_dialog::GRAPPLE_BUTTON).enabled) << "nothing in reach";
  // The message reaches the dialog even though the button is disabled, so the handler itself has
  // to cope with having no target: the text stays and nothing is attached.
  click(arm::control_dialog::GRAPPLE_BUTTON);
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_BUTTON), "Grapple");
  EXPECT_EQ(arm->operatingLee().targetAttachment, nullptr);

  HostVessel& cargo = *vessel("Cargo");
  // The cargo is moved to the LEE rather than the arm to the cargo, so the arm does not notice the
  // change by itself.
  grapple_scene::placeToMeet(cargo, 0, arm::globalFrame(*arm, arm->operatingLee().payloadAttachment));
  arm->pose.poseDirty = true;  // the post-step looks for targets after a move
  sim().step(0.02);
  sim().step(0.02);  // and the dialog shows it from the next
  EXPECT_TRUE(control(arm::control_dialog::GRAPPLE_BUTTON).enabled);
  click(arm::control_dialog::GRAPPLE_BUTTON);
  EXPECT_EQ(arm->operatingLee().targetVessel, cargo.object.get());
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_BUTTON), "Release");
  click(arm::control_dialog::GRAPPLE_BUTTON);
  EXPECT_EQ(arm->operatingLee().targetAttachment, nullptr);
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_BUTTON), "Grapple");
}

// The operator's click on a disabled control is refused with the arm's own
// reason, and the arm gives a reason exactly for the controls it disables.
TEST_F(ControlDialog, ADisabledControlSaysWhyWhenClicked) {
  loadArm(grapple_scene::payload("Cargo", {0, 40, 0}));
  open();
  sim().step(0.02);
  // Script clicks go to the dialog of the focus vessel, so the arm has to have the focus first.
  act("0 focus Arm");
  const std::string refusals[][2] = {
      {"0 click 1035",
       "test.script:1: control 1035 (Grapple) is disabled: nothing is in reach of LEE2 (nearest: Cargo point P0 at "
       "31.05 m; the limit is 0.5 m)"},
      {"0 click 1003", "test.script:1: control 1003 (ABORT MOTION) is disabled: no joint sequence runs"},
      {"0 hold 1064", "test.script:1: control 1064 (3) is disabled: configuration 3 holds no angles"},
  };
  for (const auto& [line, warning] : refusals) {
    act(line);
    // The refusal is a logged warning, not an exception, and has to be the newest line in the log.
    EXPECT_EQ(sim().log().lines().back().text, warning);
  }
  for (const auto& shown : openDialog()->controls) {
    const std::optional<std::string> reason = host::askVessel(*vessel("Arm"), ARM_QUERY_DISABLED_REASON, shown->id);
    // Checked in both directions for every control: a disabled one must have a reason, and an
    // enabled one must have none.
    EXPECT_EQ(reason.has_value(), !shown->enabled) << shown->id << ": " << reason.value_or("");
  }
}

TEST_F(ControlDialog, OpeningWhileTheLeeHoldsATargetOffersRelease) {
  loadArm("Cargo:Payload\n  RPOS 0 40 0\nEND\n");
  VESSEL* cargo = object<VESSEL>("Cargo");
  ASSERT_NE(cargo, nullptr);
  // The hold is made by writing the field alone. It puts the arm in the state the dialog reads on
  // opening, without going through a grapple.
  arm->operatingLee().targetAttachment = cargo->GetAttachmentHandle(true, 0);
  ASSERT_NE(arm->operatingLee().targetAttachment, nullptr);
  open();
  // No frame is stepped after opening, so the text must already be right when the dialog appears.
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_BUTTON), "Release");
  // The hold existed only in this field, so clearing it undoes the setup.
  arm->operatingLee().targetAttachment = nullptr;
}

TEST_F(ControlDialog, ItShowsTheArmsStateOnOpeningAndWhateverPathChangesIt) {
  loadArm();
  open();
  sim().step(0.02);
  click(IDCANCEL);
  ASSERT_EQ(openDialog(), nullptr);
  // Three presses take the speed from 1 through 2 and 5 to 10.
  for (int press = 0; press < 3; ++press) tap(OAPI_KEY_S);
  // These keys act on the arm while no dialog is open, so the dialog opened below has to take its
  // texts from the arm's state.
  tap(OAPI_KEY_L, true);
  tap(OAPI_KEY_F, true);
  tap(OAPI_KEY_G);
  ASSERT_EQ(arm->settings.armSpeed, 10);
  ASSERT_EQ(arm->settings.refFrame, 1);
  ASSERT_TRUE(arm->settings.showGrapplePoints);

  open();
  EXPECT_EQ(text(arm::control_dialog::LIGHT_BUTTON), "ON");
  EXPECT_EQ(text(arm::control_dialog::SPEED_BUTTON), "Speed 10");
  EXPECT_EQ(text(arm::control_dialog::REF_FRAME_BUTTON), "Shoulder Frame");
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_POINTS_BUTTON), "Hide");

  // Keys change what the buttons name while the dialog is open.
  tap(OAPI_KEY_F, true);
  tap(OAPI_KEY_G);
  tap(OAPI_KEY_L, true);
  // Changes made by keys reach the buttons in the post-step, so a frame is needed before the texts
  // are read.
  sim().step(0.02);
  EXPECT_EQ(text(arm::control_dialog::REF_FRAME_BUTTON), "EE Frame");
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_POINTS_BUTTON), "Display");
  EXPECT_EQ(text(arm::control_dialog::LIGHT_BUTTON), "OFF");
}

// A payload loaded as held, though it still hangs on the truss: the arm
// has not moved, so nothing is found in reach, and yet it can let go.
TEST_F(ControlDialog, ALoadedPayloadCanBeReleasedAtOnce) {
  loadScenarioText("BEGIN_SHIPS\n" + grapple_scene::truss() +
                   "Cargo:Payload\n  STATUS Orbiting Earth\n  ATTACHED 0:2,Truss\nEND\n"
                   "Arm:Tavrik\n  STATUS Orbiting Earth\n  RPOS 0 10 0\n"
                   "  @SUBSYSTEM LEE2\n  ATTACHED_PAYLOAD Cargo 0\n  @ENDSUBSYSTEM\n  DIALOG\nEND\n"
                   "END_SHIPS\n");
  arm = object<tavrik::Tavrik>("Arm");
  run(0.1);
  ASSERT_NE(arm->operatingLee().targetAttachment, nullptr);
  // Nothing counts as in reach, so the button below can only be enabled because of the payload
  // already held.
  ASSERT_FALSE(arm->pose.grappleInRange);
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_BUTTON), "Release");
  EXPECT_TRUE(control(arm::control_dialog::GRAPPLE_BUTTON).enabled);
  act("0 focus Arm");
  // Sent through the script runner, which refuses disabled controls, so the release also proves
  // that the button is really enabled.
  act("0 click grapple");
  EXPECT_EQ(arm->operatingLee().targetAttachment, nullptr);
  EXPECT_EQ(text(arm::control_dialog::GRAPPLE_BUTTON), "Grapple");
}

TEST_F(ControlDialog, EachArmHasADialogOfItsOwn) {
  tavrik::Tavrik* other = loadTwoArms();
  arm->openControlDialog();
  other->openControlDialog();
  ASSERT_NE(openDialog(), nullptr);
  ASSERT_NE(openDialog(other), nullptr);
  // Each arm keeps the window of its own dialog. The control ids are the same in both, so the
  // window and its context are what tell the dialogs apart.
  EXPECT_EQ(arm->dialog.controlDialog.window, &openDialog()->window);
  EXPECT_EQ(other->dialog.controlDialog.window, &openDialog(other)->window);
  other->openControlDialog();  // Ctrl + Space on an arm whose dialog is open
  // Opening again while open must not add a second dialog for the same arm.
  EXPECT_EQ(sim().ops().dialogs.size(), 2u);

  // Each dialog shows its own arm and commands its own arm.
  arm->sets.jointTarget[SR] = 30;
  arm->beginJointSequenceEntry();
  // The typed value goes to the input box and starts the sequence, large enough for it to be still
  // running when the abort button is checked.
  type("1000000");
  click(arm::control_dialog::LIGHT_BUTTON, other);
  click(arm::control_dialog::STORE_BUTTONS[0], other);
  sim().step(0.02);
  EXPECT_TRUE(control(arm::control_dialog::ABORT_BUTTON).enabled);
  EXPECT_FALSE(control(arm::control_dialog::ABORT_BUTTON, other).enabled);
  EXPECT_FALSE(control(arm::control_dialog::RECALL_BUTTONS[0]).enabled);
  EXPECT_TRUE(control(arm::control_dialog::RECALL_BUTTONS[0], other).enabled);
  EXPECT_EQ(text(arm::control_dialog::LIGHT_BUTTON), "OFF");
  EXPECT_EQ(text(arm::control_dialog::LIGHT_BUTTON, other), "ON");
  EXPECT_FALSE(arm->leeLight[arm->activeLee]->IsActive());
  click(arm::control_dialog::ABORT_BUTTON);
  EXPECT_FALSE(arm->sequence.seqRunning);

  // Held buttons in both dialogs turn both arms, each over its own ticks.
  const double startSr = arm->pose.jointAngle[SR];
  hold(1021);
  hold(1021, other);
  run(1.0);
  // At the initial speed of 1 deg/s, 1 s of holding gives 1 degree. The tolerance allows for where
  // the ticks fall within the run.
  EXPECT_NEAR(arm->pose.jointAngle[EP], 1.0, 0.06);
  EXPECT_NEAR(other->pose.jointAngle[EP], 1.0, 0.06);
  // SR still has its target of 30 from the aborted sequence, and must not go on towards it.
  EXPECT_EQ(arm->pose.jointAngle[SR], startSr);
  release(1021);
  release(1021, other);

  // The runner's clicks go to the focus vessel's own dialog.
  act("0 focus Arm2");
  act("0 click 1049");
  EXPECT_EQ(other->settings.armSpeed, 2);
  EXPECT_EQ(arm->settings.armSpeed, 1);

  // Each open dialog is saved with its arm; closing one leaves the other.
  EXPECT_EQ(occurrences(saveScenarioText(), "  DIALOG\n"), 2);
  click(IDCANCEL);
  EXPECT_EQ(openDialog(), nullptr);
  EXPECT_FALSE(arm->controlDialogIsOpen());
  ASSERT_NE(openDialog(other), nullptr);
  const std::string saved = saveScenarioText();
  EXPECT_EQ(occurrences(saved, "  DIALOG\n"), 1);
  // The search starts at the second arm's section, so an entry left behind in an earlier section
  // does not count.
  EXPECT_NE(saved.find("  DIALOG\n", saved.find("Arm2:Tavrik")), std::string::npos) << saved;
  other->settings.armSpeed = 5;
  sim().step(0.02);
  EXPECT_EQ(text(arm::control_dialog::SPEED_BUTTON, other), "Speed 5");
}

TEST_F(ControlDialog, TheScenariosRequestOpensItOnceAndClosingItSticks) {
  loadArm();
  // The flag alone opens nothing; the next frame's post-step acts on it.
  arm->dialog.dialogRequested = true;
  EXPECT_EQ(openDialog(), nullptr);
  sim().step(0.02);
  ASSERT_NE(openDialog(), nullptr);
  EXPECT_TRUE(arm->dialog.dialogOpened);
  EXPECT_EQ(text(arm::control_dialog::SPEED_BUTTON), "Speed 1");
  // Exactly one timer, as each held button should be applied once per interval.
  EXPECT_EQ(openDialog()->timers.size(), 1u);

  // The result 1 says that the dialog handled the command; an unknown one gives 0.
  EXPECT_EQ(host::sendDialogMessage(*openDialog(), WM_COMMAND, IDCANCEL, 0), 1);
  EXPECT_EQ(openDialog(), nullptr);
  // Several frames pass after closing, so a request still acted on in the post-step would show up
  // here as a reopened dialog.
  run(0.5);
  EXPECT_EQ(openDialog(), nullptr) << "not reopened";
  arm->openControlDialog();
  EXPECT_NE(openDialog(), nullptr) << "Ctrl + Space opens it again";
}

TEST_F(ControlDialog, ItsPictureShowsTheHazardBitmapStretchedToItsControl) {
  loadArm();
  open();
  const host::Picture picture = host::dialogPicture(*openDialog());
  const host::Bitmap& stripes = *moduleResources().bitmap(arm::control_dialog::HAZARD_BITMAP);
  const host::DialogControl& control = *find(*openDialog()->resource, arm::control_dialog::HAZARD_PICTURE);
  std::vector<host::PictureItem> images;
  for (const host::PictureItem& item : picture.items())
    if (item.kind == host::PictureItem::Image) images.push_back(item);
  ASSERT_EQ(images.size(), 1u);
  // The same object, not merely an equal one: the picture refers to the bitmap held in the
  // module's resources.
  EXPECT_EQ(images[0].bitmap, &stripes);
  // The control's box in pixels below the 24-pixel caption.
  EXPECT_DOUBLE_EQ(images[0].points[0].x, control.x * 1.5);
  // Points 0 and 1 are opposite corners of the image. They follow the control's box, not the
  // bitmap's own 87 x 55 pixels, which is what stretches it.
  EXPECT_DOUBLE_EQ(images[0].points[0].y, 24 + control.y * 1.625);
  EXPECT_DOUBLE_EQ(images[0].points[1].x, (control.x + control.width) * 1.5);
  EXPECT_DOUBLE_EQ(images[0].points[1].y, 24 + (control.y + control.height) * 1.625);
  EXPECT_NE(picture.png().size(), 0u);
}

TEST_F(ControlDialog, UnknownCommandsGoToTheDefaultProcedure) {
  loadArm();
  open();
  // 65535 is the largest id that fits into the low word of wParam, and no control uses it. The
  // result 0 leaves the message to the default procedure.
  EXPECT_EQ(host::sendDialogMessage(*openDialog(), WM_COMMAND, 65535, 0), 0);
  EXPECT_EQ(host::sendDialogMessage(*openDialog(), 0x0200, 0, 0), 0);
  // An unhandled message must not close the dialog either.
  EXPECT_NE(openDialog(), nullptr);
}

}  // namespace
