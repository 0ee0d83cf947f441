// The console's session without sockets: what clients are sent, what they
// may do, and the recording, which armsim replays to the same scenario.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "console_fixture.h"
#include "formatted.h"
#include "text_files.h"

namespace {

using console_test::ConsoleFixture;
using console_test::KeptMessages;
using nlohmann::json;
using test_support::readFile;

// How often `part` occurs in `text`.
int countOf(const std::string& text, const std::string& part) {
  int found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

class ConsoleSession : public ConsoleFixture {
 protected:
  // Ctrl+Space, as the page sends it: the arm's control dialog opens.
  void openControlDialog(console::ClientId id) {
    for (const char* key : {R"("LCONTROL","down":true)", R"("SPACE","down":true)", R"("SPACE","down":false)",
                            R"("LCONTROL","down":false)"})
      session->receive(id, std::string(R"({"type":"key","key":)") + key + "}");
  }

  void press(console::ClientId id, int control, bool down) {
    session->receive(id, host::formatted(R"({"type":"button","control":%d,"down":%s})", control,
                                         down ? "true" : "false"));
  }

  // The recording, written to its file.
  std::string writtenRecording() {
    session->writeRecording();
    return readFile(dir + "/recording.txt");
  }

  // Frames at the session's pace on a real clock that has them late by up
  // to 9 ms, unevenly.
  void unevenFrames(int count) {
    static constexpr double kLateness[] = {0.004, 0.009, 0, 0.0071, 0.002, 0.0093, 0.0005};  // seconds
    for (int i = 0; i < count; ++i, ++unevenFrame_) {
      session->runFrame(now + kLateness[unevenFrame_ % std::size(kLateness)]);
      now += session->frameInterval();
    }
  }

  void pausedFrames(console::ClientId id, int count) {
    session->receive(id, R"({"type":"pause"})");
    unevenFrames(count);
    session->receive(id, R"({"type":"resume"})");
  }

  // Frames at a steady 50 a second: the dialog opened, +EP held for two
  // seconds. Returns how many clock lines the recording has.
  int clockLinesOfSteadySession() {
    console::ClientId id = 0;
    connect(id);
    frames(2);
    openControlDialog(id);
    frames(3);
    press(id, 1021, true);
    frames(100);
    press(id, 1021, false);
    frames(2);
    return countOf(writtenRecording(), " window");
  }

  // What armsim saves at `until` replaying the recording written.
  std::string replayedSave(double until) {
    const std::string command = host::formatted(
        "'%s' run '%s' --root '%s' --no-sound --dt 0.02 --script '%s/recording.txt' --until %.17g --save "
        "'%s/replay.scn' --log '%s/replay.log' >/dev/null",
        ARMSIM_PATH, scenario.c_str(), ARM_DATA_ROOT, dir.c_str(), until, dir.c_str(), dir.c_str());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readFile(dir + "/replay.scn");
  }

 private:
  int unevenFrame_ = 0;
};

// A session of keys, buttons, a dialog, input boxes answered and cancelled,
// a controller that leaves holding a key and a button, and a save by the
// tab that took over: armsim's replay of the recording saves the same text.
TEST_F(ConsoleSession, ARecordedSessionReplaysToTheSameSave) {
  console::ClientId first = 0, second = 0;
  connect(first);
  frames(5);
  openControlDialog(first);
  frames(3);
  session->receive(first, R"({"type":"button","control":1021,"down":true})");
  frames(25);
  session->receive(first, R"({"type":"button","control":1021,"down":false})");
  session->receive(first, R"({"type":"click","control":1049})");
  frames(2);
  session->receive(first, R"({"type":"click","control":1069})");  // the single-joint box
  frames(2);
  session->receive(first, R"({"type":"type","text":"4 30"})");
  session->receive(first, R"({"type":"click","control":1068})");  // the sequence box
  frames(1);
  session->receive(first, R"({"type":"cancel"})");
  session->receive(first, R"({"type":"key","key":"2","down":true})");
  session->receive(first, R"({"type":"button","control":1027,"down":true})");
  frames(30);
  const std::shared_ptr<KeptMessages> heir = connect(second);
  session->disconnect(first);
  frames(20);
  session->receive(second, R"({"type":"save","name":"Live-1"})");
  const double savedAt = sim->simTime();
  frames(3);

  ASSERT_EQ(heir->ofType("saved").size(), 1u);
  EXPECT_TRUE(heir->ofType("error").empty()) << heir->ofType("error")[0];
  const std::string live = readFile(dir + "/Scenarios/Live-1.scn");
  EXPECT_NE(live, sim->scenarioText());  // the arm moved on after the save
  const std::string recording = writtenRecording();
  EXPECT_NE(recording.find(" release 1027\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find(" key up 2\n"), std::string::npos) << recording;
  EXPECT_EQ(replayedSave(savedAt), live);
}

// A real clock that runs unevenly while dialog buttons are held: frames
// late by up to 9 ms, a stall, pauses during which the timers tick on, and
// time rates other than 1. The recording tells the replay's windows the
// clock where their timers would decide otherwise, and the replay saves
// what the session saved.
TEST_F(ConsoleSession, ARecordingReplaysTheTimersOfAnUnevenRealClock) {
  console::ClientId id = 0;
  connect(id);
  unevenFrames(2);
  openControlDialog(id);
  unevenFrames(3);
  press(id, 1021, true);  // +EP, a joint
  unevenFrames(20);
  now += 0.317;  // the machine stalls
  unevenFrames(10);
  pausedFrames(id, 12);
  unevenFrames(10);
  press(id, 1021, false);
  press(id, 1045, true);  // +Y, the end effector
  unevenFrames(7);
  pausedFrames(id, 9);
  session->receive(id, R"({"type":"rate","rate":3})");
  unevenFrames(25);
  session->receive(id, R"({"type":"rate","rate":0.5})");
  unevenFrames(15);
  press(id, 1045, false);
  unevenFrames(2);
  session->receive(id, R"({"type":"save","name":"Uneven"})");
  const double savedAt = sim->simTime();

  const std::string recording = writtenRecording();
  EXPECT_GT(countOf(recording, " windowtimers "), 0) << recording;
  EXPECT_EQ(replayedSave(savedAt), readFile(dir + "/Scenarios/Uneven.scn")) << recording;
}

// The arm opens the dialog a scenario asks for in the first frame's step,
// which sets its timer: the recording tells the replay that frame's reading.
TEST_F(ConsoleSession, ATimerSetInTheStepIsSetOnTheSameReadingInTheReplay) {
  std::string text = readFile(scenarioPath());
  text.insert(text.find("Arm:Tavrik\n") + std::strlen("Arm:Tavrik\n"), "  DIALOG\n");
  test_support::writeFile(dir + "/WithDialog.scn", text);
  start(dir + "/WithDialog.scn");
  console::ClientId id = 0;
  connect(id);
  unevenFrames(1);
  ASSERT_EQ(sim->ops().dialogs.size(), 1u);
  press(id, 1045, true);  // +Y, the end effector
  unevenFrames(60);
  press(id, 1045, false);
  unevenFrames(1);
  session->receive(id, R"({"type":"save","name":"WithDialog"})");
  const double savedAt = sim->simTime();

  const std::string recording = writtenRecording();
  EXPECT_NE(recording.find("\n0 windowclock 0.004\n"), std::string::npos) << recording;
  EXPECT_EQ(replayedSave(savedAt), readFile(dir + "/Scenarios/WithDialog.scn")) << recording;
}

// A steady real clock tells the replay nothing while it reads the
// simulation time, and at most at the frames with inputs while it runs a
// little ahead of it.
TEST_F(ConsoleSession, ASteadyRealClockRecordsNoClockLine) { EXPECT_EQ(clockLinesOfSteadySession(), 0); }

TEST_F(ConsoleSession, ASteadyRealClockAheadRecordsAClockLineAtMostWithEachInput) {
  now = 0.0013;  // the first frame came a little after the session began
  const int clockLines = clockLinesOfSteadySession();
  EXPECT_GE(clockLines, 1);
  EXPECT_LE(clockLines, 3);  // the frames that opened the dialog, held +EP and let go
}

// What a client may not send is answered with an error to it alone; the
// simulation goes on, and so do the client's frames.
TEST_F(ConsoleSession, EveryRefusedMessageIsAnErrorAndTheSimulationGoesOn) {
  struct Refused {
    std::string message;
    const char* error;
  };
  const Refused refused[] = {
      {"{\"type\":", "not JSON"},
      {"[1,2]", "not a JSON object"},
      {R"({"type":"key","key":")" + std::string(70 * 1024, 'A') + R"(","down":true})", "larger than 64 KiB"},
      {R"({"kind":"key"})", "no \"type\""},
      {R"({"type":"fly"})", "unknown message type \"fly\""},
      {R"({"type":"key","key":"S"})", "no \"down\""},
      {R"({"type":"key","key":"S","down":1})", "\"down\" is not true or false"},
      {R"({"type":"key","key":"NOKEY","down":true})", "unknown key name"},
      {R"({"type":"key","key":"S\n0 save x.scn","down":true})", "control character"},
      {R"({"type":"type","text":"1\n2"})", "control character"},
      {R"({"type":"button","control":"1021","down":true})", "not a whole number"},
      {R"({"type":"click","control":70000})", "neither a control id"},
      {R"({"type":"rate","rate":20})", "from 0.1 to 10"},
      {R"({"type":"clearance","on":true,"limit":-1})", "from 0 to 100 m"},
      {R"({"type":"clearance","on":true})", "no \"limit\""},
      {R"({"type":"save","name":"../x"})", "a save's name"},
      {R"({"type":"save","name":")" + std::string(65, 'a') + "\"}", "a save's name"},
  };
  console::ClientId id = 0;
  const std::shared_ptr<KeptMessages> client = connect(id);
  for (const Refused& r : refused) {
    client->messages.clear();
    session->receive(id, r.message);
    const std::vector<json> errors = client->ofType("error");
    ASSERT_EQ(errors.size(), 1u) << r.message.substr(0, 80);
    EXPECT_NE(errors[0]["message"].get<std::string>().find(r.error), std::string::npos)
        << errors[0]["message"] << " for " << r.message.substr(0, 80);
    frames(1);
    EXPECT_EQ(client->ofType("frame").size(), 1u);
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/x.scn"));
  EXPECT_EQ(session->recording().scriptText().find("NOKEY"), std::string::npos);
}

// The first tab controls, the others watch; a watcher's input is refused
// until the controller leaves and the oldest watcher takes over.
TEST_F(ConsoleSession, OneTabControlsAndTheOldestWatcherTakesOver) {
  console::ClientId a = 0, b = 0, c = 0;
  const auto first = connect(a);
  const auto second = connect(b);
  const auto third = connect(c);
  EXPECT_EQ(first->messages.at(0)["role"], "control");
  EXPECT_EQ(second->messages.at(0)["role"], "watch");
  EXPECT_EQ(second->messages.at(1)["type"], "scene");
  session->receive(b, R"({"type":"pause"})");
  ASSERT_EQ(second->ofType("error").size(), 1u);
  EXPECT_NE(second->ofType("error")[0]["message"].get<std::string>().find("watches"), std::string::npos);
  session->receive(b, R"({"type":"download"})");  // watching is enough to take a copy
  ASSERT_EQ(second->ofType("download").size(), 1u);
  EXPECT_EQ(second->ofType("download")[0]["text"], sim->scenarioText());

  session->disconnect(a);
  ASSERT_EQ(second->ofType("role").size(), 1u);
  EXPECT_EQ(second->ofType("role")[0]["role"], "control");
  EXPECT_TRUE(third->ofType("role").empty());
  session->receive(b, R"({"type":"pause"})");
  frames(2);
  EXPECT_EQ(second->ofType("error").size(), 1u);
  EXPECT_EQ(second->ofType("frame").back()["paused"], true);
}

// Dialog timers are window timers: in the console they run on the real
// clock, on while the session is paused and whatever its time rate.
TEST_F(ConsoleSession, DialogTimersRunOnTheRealClock) {
  console::ClientId id = 0;
  connect(id);
  openControlDialog(id);
  frames(2);
  ASSERT_EQ(sim->ops().dialogs.size(), 1u);
  ASSERT_EQ(sim->ops().dialogs.front()->timers.size(), 1u);
  // A timer keeps up with a clock when its next tick lies within one
  // interval after the clock's last frame.
  const auto keepsUpWith = [this](double clock) {
    const double due = sim->ops().dialogs.front()->timers.front().due;
    return due > clock && due <= clock + 0.05 + 1e-9;
  };

  session->receive(id, R"({"type":"pause"})");
  const double pausedAt = sim->simTime();
  frames(10);
  EXPECT_EQ(sim->simTime(), pausedAt);
  EXPECT_TRUE(keepsUpWith(now - kDt)) << "ticking while paused";

  session->receive(id, R"({"type":"rate","rate":10})");
  session->receive(id, R"({"type":"resume"})");
  for (int i = 0; i < 50; ++i, now += kDt / 10) session->runFrame(now);
  EXPECT_NEAR(sim->simTime(), pausedAt + 50 * kDt, 1e-9);
  EXPECT_TRUE(keepsUpWith(now - kDt / 10)) << "ticking with real time at the rate 10";
}

// Frames go at most 50 a second to each client, however fast the frames
// run, and each log line reaches each client once.
TEST_F(ConsoleSession, FramesAreAtMost50ASecondAndCarryEachLogLineOnce) {
  console::ClientId id = 0;
  const auto client = connect(id);
  session->receive(id, R"({"type":"rate","rate":4})");
  for (int i = 0; i < 400; ++i, now += 0.005) session->runFrame(now);  // two seconds at 200 frames a second
  const std::vector<json> sent = client->ofType("frame");
  EXPECT_GE(sent.size(), 95u);
  EXPECT_LE(sent.size(), 101u);
  sim->log().write("one line");
  frames(3);
  int seen = 0;
  for (const json& frame : client->ofType("frame"))
    for (const json& line : frame["log"]) seen += line.get<std::string>().find(": one line") != std::string::npos;
  EXPECT_EQ(seen, 1);
}

// The clearance is off until the page turns it on: then each frame carries
// the smallest clearance, its two parts and whether it is under the limit.
TEST_F(ConsoleSession, FramesCarryTheClearanceOnceItIsOn) {
  console::ClientId id = 0;
  const auto client = connect(id);
  frames(1);
  EXPECT_TRUE(client->ofType("frame").back()["clearance"].is_null());
  for (const double limit : {0.1, 0.2}) {
    session->receive(id, host::formatted(R"({"type":"clearance","on":true,"limit":%g})", limit));
    frames(1);
    const json clearance = client->ofType("frame").back()["clearance"];
    EXPECT_NEAR(clearance["distance"].get<double>(), 0.146, 0.001) << clearance;
    EXPECT_EQ(clearance["near"].get<bool>(), limit > 0.146) << clearance;
    EXPECT_EQ(clearance["parts"][0]["name"], "Arm link 4 (elbow_housing)");
    EXPECT_EQ(clearance["parts"][1]["vessel"], "Arm");
    EXPECT_FALSE(clearance["parts"][1]["groups"].empty());
  }
  EXPECT_EQ(session->recording().scriptText().find("clearance"), std::string::npos) << "a setting, not an input";
}

}  // namespace
