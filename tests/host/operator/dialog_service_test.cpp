// The dialog service: dialogs built from a module's template, push buttons
// held and clicked, timers on the host clock, and closing, also from inside
// the dialog's own procedure.
#include <gtest/gtest.h>

#include <utility>

#include "ops_fixture.h"

namespace {

using namespace ops_test;

class DialogService : public OpsFixture {};

TEST_F(DialogService, OpeningBuildsTheControlsAndInitialisesOnce) {
  int context = 0;
  HWND dialog = openDialog(&context);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text, "Test Controls");
  const std::pair<int, const char*> controls[] = {{kPlusX, "+X"}, {kMinusX, "-X"}, {kGroupBox, "Moves"}, {kGo, "Go"}};
  for (const auto& [id, text] : controls) {
    HWND control = GetDlgItem(dialog, id);
    ASSERT_NE(control, nullptr) << id;
    EXPECT_EQ(control->text, text);
  }
  EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
  ASSERT_EQ(count(WM_INITDIALOG), 1);
  EXPECT_EQ(recorded().messages[0].lparam, reinterpret_cast<LPARAM>(&context));
  EXPECT_EQ(oapiGetDialogContext(dialog), &context);
  EXPECT_EQ(oapiFindDialog(recorded().module, kDialogId), dialog);

  // One dialog per module and template, unless the module asks for more.
  EXPECT_EQ(openDialog(), nullptr);
  EXPECT_EQ(count(WM_INITDIALOG), 1);
  EXPECT_EQ(sim().ops().dialogs.size(), 1u);
  int otherContext = 0;
  HWND second = openDialog(&otherContext, DLG_CAPTIONCLOSE | DLG_ALLOWMULTI);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, dialog);
  EXPECT_EQ(count(WM_INITDIALOG), 2);
  EXPECT_EQ(oapiGetDialogContext(second), &otherContext);
  EXPECT_EQ(oapiFindDialog(recorded().module, kDialogId), dialog);
}

TEST_F(DialogService, AMissingTemplateOpensNothing) {
  EXPECT_EQ(oapiOpenDialogEx(recorded().module, 8, recordingProc, 0, nullptr), nullptr);
  EXPECT_TRUE(logHas("no dialog template 8"));
  EXPECT_TRUE(recorded().messages.empty());
}

TEST_F(DialogService, AButtonReadsPushedExactlyWhileHeldAndEnabled) {
  HWND dialog = openDialog();
  EXPECT_EQ(SendDlgItemMessageA(dialog, kPlusX, BM_GETSTATE, 0, 0), 0);
  act("0 hold 101");
  EXPECT_EQ(SendDlgItemMessageA(dialog, kPlusX, BM_GETSTATE, 0, 0), BST_PUSHED);
  EXPECT_EQ(SendDlgItemMessageA(dialog, kMinusX, BM_GETSTATE, 0, 0), 0);
  act("0 release 101");
  EXPECT_EQ(SendDlgItemMessageA(dialog, kPlusX, BM_GETSTATE, 0, 0), 0);

  // A disabled button lets go and cannot be held.
  act("0 hold 101");
  EXPECT_FALSE(EnableWindow(GetDlgItem(dialog, kPlusX), FALSE));
  EXPECT_EQ(SendDlgItemMessageA(dialog, kPlusX, BM_GETSTATE, 0, 0), 0);
  act("0 hold 101");
  EXPECT_EQ(SendDlgItemMessageA(dialog, kPlusX, BM_GETSTATE, 0, 0), 0);
  EXPECT_TRUE(logHas("test.script:1: control 101 (+X) is disabled"));
  EXPECT_TRUE(EnableWindow(GetDlgItem(dialog, kPlusX), TRUE));
}

TEST_F(DialogService, AClickSendsTheCommandOfAnEnabledControl) {
  HWND dialog = openDialog();
  act("0 click 103");
  ASSERT_EQ(count(WM_COMMAND), 1);
  const Message& command = recorded().messages.back();
  EXPECT_EQ(LOWORD(command.wparam), kGo);
  EXPECT_EQ(HIWORD(command.wparam), 0);
  EXPECT_EQ(command.lparam, reinterpret_cast<LPARAM>(GetDlgItem(dialog, kGo)));

  EnableWindow(GetDlgItem(dialog, kGo), FALSE);
  act("0 click 103");
  act("0 click 555");
  EXPECT_EQ(count(WM_COMMAND), 1);
  EXPECT_TRUE(logHas("the dialog has no control 555"));
}

// Names are the dialog template's symbols, resolved when the action runs:
// case-blind, the IDC_ prefix optional.
TEST_F(DialogService, ScriptsNameControlsByTheirSymbols) {
  HWND dialog = openDialog();
  act("0 hold plus_x");
  EXPECT_EQ(SendDlgItemMessageA(dialog, kPlusX, BM_GETSTATE, 0, 0), BST_PUSHED);
  act("0 release IDC_Plus_X");
  EXPECT_EQ(SendDlgItemMessageA(dialog, kPlusX, BM_GETSTATE, 0, 0), 0);
  act("0 click idc_go");
  ASSERT_EQ(count(WM_COMMAND), 1);
  EXPECT_EQ(LOWORD(recorded().messages.back().wparam), kGo);
  EXPECT_EQ(recorded().messages.back().lparam, reinterpret_cast<LPARAM>(GetDlgItem(dialog, kGo)));

  act("0 click IDC_STOP");
  act("0 hold GO_");
  EXPECT_EQ(count(WM_COMMAND), 1);
  // A slip of a letter or two gets the nearest symbol; either way the
  // message says where the dialog's controls are listed.
  EXPECT_TRUE(logHas("test.script:1: the dialog has no control IDC_STOP; `armsim controls OpsTest` lists them"));
  EXPECT_TRUE(logHas("test.script:1: the dialog has no control GO_ (did you mean GO?); `armsim controls OpsTest` lists them"));
  oapiCloseDialog(dialog);
  act("0 click go");
  EXPECT_TRUE(logHas("test.script:1: the focus vessel has no open dialog for control go (open it with Ctrl+Space, or "
                     "`click`/`hold` after opening)"));
}

TEST_F(DialogService, TextsChangeOnlyOnLiveWindows) {
  HWND dialog = openDialog();
  HWND go = GetDlgItem(dialog, kGo);
  EXPECT_TRUE(SetWindowTextA(go, "Stop"));
  EXPECT_EQ(go->text, "Stop");
  // Reading never writes past the buffer: the text is cut to fit.
  char shown[8] = "*******";
  EXPECT_EQ(GetWindowTextA(go, shown, 8), 4);
  EXPECT_STREQ(shown, "Stop");
  EXPECT_EQ(GetWindowTextA(go, shown, 3), 2);
  EXPECT_STREQ(shown, "St");
  EXPECT_EQ(shown[3], 'p') << "nothing written past the third character";
  EXPECT_EQ(GetWindowTextA(go, shown, 0), 0);
  EXPECT_STREQ(shown, "St");
  oapiCloseDialog(dialog);
  // The handles are stale now; the service must not touch them.
  EXPECT_EQ(GetWindowTextA(go, shown, 8), 0);
  EXPECT_STREQ(shown, "");
  EXPECT_FALSE(SetWindowTextA(go, "x"));
  EXPECT_FALSE(EnableWindow(go, FALSE));
  EXPECT_EQ(GetDlgItem(dialog, kGo), nullptr);
  EXPECT_EQ(oapiGetDialogContext(dialog), nullptr);
}

TEST_F(DialogService, ATimerTicksEvery50MsOfHostClock) {
  openDialog();
  run(1.0, 0.01);
  std::vector<double> ticks;
  for (const Message& m : recorded().messages)
    if (m.message == WM_TIMER) ticks.push_back(m.simTime);
  ASSERT_EQ(ticks.size(), 19u);  // 0.05 to 0.95; 1.00 is the next frame's
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], 0.05 * static_cast<double>(i + 1), 1e-9);
  EXPECT_EQ(recorded().messages.back().wparam, 1u);
}

// Where a real clock is set (the console), timers run on it: at the time
// rate 10 a 50 ms timer ticks every half second of simulation time, and it
// ticks on while paused.
TEST_F(DialogService, ATimerRunsOnTheRealClockWhereOneIsSet) {
  double wall = 0;
  sim().ops().realClock = [&wall] { return wall; };
  openDialog();
  for (int frame = 0; frame < 50; ++frame) {
    wall += 0.002;
    sim().step(0.02);
  }
  std::vector<double> ticks;
  for (const Message& m : recorded().messages)
    if (m.message == WM_TIMER) ticks.push_back(m.simTime);
  ASSERT_EQ(ticks.size(), 2u);  // at 0.05 and 0.10 s of real time
  EXPECT_NEAR(ticks[0], 0.48, 1e-9);
  EXPECT_NEAR(ticks[1], 0.98, 1e-9);

  for (int frame = 0; frame < 10; ++frame) {  // paused: the clock runs, the simulation does not
    wall += 0.02;
    host::runDialogTimers(sim(), host::windowTime(sim()));
  }
  EXPECT_EQ(count(WM_TIMER), 6);  // at 0.15, 0.20, 0.25 and 0.30 s
  EXPECT_NEAR(recorded().messages.back().simTime, 1.0, 1e-9);
  sim().ops().realClock = nullptr;
}

// A script's windowclock sets the clock the windows see from the coming
// frame on, forward or back; it runs with the simulation time from there,
// and the timer keeps to it.
TEST_F(DialogService, ATimerKeepsToTheClockAScriptSets) {
  openDialog();
  run(0.1, 0.02);  // the clock reads the simulation time: a tick at 0.06
  act("0 windowclock 7");
  run(0.1, 0.02);  // frames reading 7 (a tick) to 7.08 (a tick at 7.06)
  act("0 windowclock 0");
  run(0.5, 0.02);  // frames reading 0 to 0.48: the timer waits for 7.1
  std::vector<double> ticks;
  for (const Message& m : recorded().messages)
    if (m.message == WM_TIMER) ticks.push_back(m.simTime);
  ASSERT_EQ(ticks.size(), 3u);
  const double expected[] = {0.06, 0.10, 0.16};
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], expected[i], 1e-9) << i;
  EXPECT_NEAR(sim().ops().dialogs.front()->timers.front().due, 7.10, 1e-9);
}

// windowtimers moves the clock while the simulation stands, as a paused
// console's frames do: the timers due tick at once, and the clock runs on
// from that reading.
TEST_F(DialogService, WindowTimersTickAtOnceWhileTheSimulationStands) {
  openDialog();                  // due at 0.05
  act("0 windowtimers 0.03");    // not yet
  act("0 windowtimers 0.2");     // a tick; next at 0.25
  act("0 windowtimers 0.21");
  EXPECT_EQ(count(WM_TIMER), 1);
  EXPECT_EQ(recorded().messages.back().simTime, 0);
  run(0.04, 0.02);  // frames reading 0.21 and 0.23
  EXPECT_EQ(count(WM_TIMER), 1);
  run(0.02, 0.02);  // reading 0.25
  EXPECT_EQ(count(WM_TIMER), 2);
}

// The windows' clock is read once a frame, as the console reads its real
// clock: a timer set in a vessel's post-step comes due one interval after
// the frame's start, on either clock a run has.
TEST_F(DialogService, ATimerSetInAStepReadsTheClockOfTheFramesStart) {
  arm().opensDialogInPostStep = true;
  const auto timerDue = [this] { return sim().ops().dialogs.at(0)->timers.at(0).due; };
  run(0.02, 0.02);
  EXPECT_DOUBLE_EQ(timerDue(), 0.05);
  oapiCloseDialog(oapiFindDialog(recorded().module, kDialogId));
  act("0 windowclock 3");
  run(0.02, 0.02);  // the frame from 0.02 opens it again
  EXPECT_DOUBLE_EQ(timerDue(), 3.05);
}

// What the console asks before a replay's modelled clock may stand in for
// its real one: whether the timers would do the same at both readings.
TEST_F(DialogService, TimersTickAlikeWhereTheyTickAndComeDueNextTheSame) {
  openDialog();  // due at 0.05, every 0.05
  struct Readings {
    double a, b;
    bool dueAtB, alike;
  };
  const Readings cases[] = {
      {0.01, 0.04, false, true},         // neither ticks
      {0.04, 0.06, true, false},         // one ticks
      {0.06, 0.09, true, true},          // both tick, next at 0.10
      {0.06, 0.11, true, false},         // both tick, next at 0.10 and at 0.15
      {0.05 - 1e-10, 0.05, true, true},  // within the rounding of summed frames
  };
  for (const Readings& r : cases) {
    EXPECT_EQ(host::anyTimerDue(sim(), r.b), r.dueAtB) << r.b;
    EXPECT_EQ(host::timersTickAlike(sim(), r.a, r.b), r.alike) << r.a << " and " << r.b;
    EXPECT_EQ(host::timersTickAlike(sim(), r.b, r.a), r.alike) << r.b << " and " << r.a;
  }
}

TEST_F(DialogService, ATimerThatFellBehindTicksOncePerFrame) {
  openDialog();
  run(1.0, 0.2);                  // frames longer than the interval
  EXPECT_EQ(count(WM_TIMER), 4);  // at 0.2, 0.4, 0.6 and 0.8
}

TEST_F(DialogService, ClosingSendsDestroyWhichStopsTheTimer) {
  HWND dialog = openDialog();
  run(0.1, 0.02);
  const int ticks = count(WM_TIMER);
  EXPECT_GT(ticks, 0);
  oapiCloseDialog(dialog);
  EXPECT_EQ(count(WM_DESTROY), 1);
  EXPECT_EQ(oapiFindDialog(recorded().module, kDialogId), nullptr);
  EXPECT_TRUE(sim().ops().dialogs.empty());
  oapiCloseDialog(dialog);
  EXPECT_EQ(count(WM_DESTROY), 1) << "a closed dialog closes once";
  run(0.2, 0.02);
  EXPECT_EQ(count(WM_TIMER), ticks);
  EXPECT_EQ(count(WM_DESTROY), 1);
}

TEST_F(DialogService, AProcedureMayCloseItsDialogWhileHandlingAMessage) {
  for (const UINT closeOn : {WM_TIMER, WM_COMMAND, WM_INITDIALOG}) {
    recorded().closeOn = closeOn;
    HWND dialog = openDialog();
    if (closeOn == WM_INITDIALOG) {
      EXPECT_EQ(dialog, nullptr);
    }
    if (closeOn == WM_COMMAND) act("0 click 103");
    run(0.1, 0.02);
    EXPECT_TRUE(sim().ops().dialogs.empty()) << closeOn;
  }
  EXPECT_EQ(count(WM_DESTROY), 3);
}

TEST_F(DialogService, TheCaptionCloseButtonSendsTheCancelCommand) {
  recorded().closeOn = WM_COMMAND;
  openDialog(nullptr, 0);
  act("0 click 2");  // no close button: nothing to click
  EXPECT_EQ(count(WM_COMMAND), 0);
  oapiCloseDialog(oapiFindDialog(recorded().module, kDialogId));

  openDialog(nullptr, DLG_CAPTIONCLOSE);
  act("0 click 2");
  ASSERT_EQ(count(WM_COMMAND), 1);
  EXPECT_TRUE(sim().ops().dialogs.empty());
}

TEST_F(DialogService, OnlyTheFocusVesselsModuleDialogTakesTheOperatorsButtons) {
  openDialog();
  act("0 focus plate");
  act("0 hold 101");
  EXPECT_EQ(SendDlgItemMessageA(oapiFindDialog(recorded().module, kDialogId), kPlusX, BM_GETSTATE, 0, 0), 0);
  EXPECT_TRUE(logHas("the focus vessel has no open dialog for control 101"));
  act("0 focus Other");  // same module, and no dialog of its own: the module's
  act("0 hold 101");
  EXPECT_EQ(SendDlgItemMessageA(oapiFindDialog(recorded().module, kDialogId), kPlusX, BM_GETSTATE, 0, 0), BST_PUSHED);
}

TEST_F(DialogService, AVesselsOwnDialogTakesTheOperatorsButtons) {
  RecordingVessel* other = object<RecordingVessel>("Other");
  HWND armDialog = openDialog(&arm(), DLG_CAPTIONCLOSE | DLG_ALLOWMULTI);
  HWND otherDialog = openDialog(other, DLG_CAPTIONCLOSE | DLG_ALLOWMULTI);
  act("0 focus Other");
  act("0 hold 101");
  act("0 click 103");
  EXPECT_EQ(SendDlgItemMessageA(otherDialog, kPlusX, BM_GETSTATE, 0, 0), BST_PUSHED);
  EXPECT_EQ(SendDlgItemMessageA(armDialog, kPlusX, BM_GETSTATE, 0, 0), 0);
  ASSERT_EQ(count(WM_COMMAND), 1);
  EXPECT_EQ(recorded().messages.back().lparam, reinterpret_cast<LPARAM>(GetDlgItem(otherDialog, kGo)));

  recorded().closeOn = WM_COMMAND;
  act("0 focus Arm");
  act("0 click 2");
  EXPECT_EQ(oapiGetDialogContext(armDialog), nullptr);
  EXPECT_EQ(oapiGetDialogContext(otherDialog), other);
}

}  // namespace
