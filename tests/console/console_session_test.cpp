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

  // The recording as its file has it: each line is flushed as it is applied.
  std::string writtenRecording() { return readFile(dir + "/recording.txt"); }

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
  session->receive(first, R"({"type":"level","group":3,"level":0.3})");  // a hand controller's pitch
  frames(10);
  session->receive(first, R"({"type":"level","group":3,"level":0.65})");
  session->receive(first, R"({"type":"level","group":5,"level":0.125})");
  frames(20);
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
  EXPECT_NE(recording.find(" level 3 0.65\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find(" level 3 0\n"), std::string::npos) << "let go with the leaving tab: " << recording;
  EXPECT_NE(recording.find(" level 5 0\n"), std::string::npos) << recording;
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
      {std::string(32767, '[') + std::string(32767, ']'), "nests deeper than 8 levels"},
      {R"({"type":"key","key":"S","down":true,"x":[[[[[[[[{}]]]]]]]]})", "nests deeper than 8 levels"},
      {R"({"kind":"key"})", "no \"type\""},
      {R"({"type":"fly"})", "unknown message type \"fly\""},
      {R"({"type":")" + std::string(60000, 'f') + "\"}", "unknown message type \"fff"},
      {R"({"type":"key","key":"S"})", "no \"down\""},
      {R"({"type":"key","key":"S","down":1})", "\"down\" is not true or false"},
      {R"({"type":"key","key":"NOKEY","down":true})", "unknown key name"},
      {R"({"type":"key","key":"S\n0 save x.scn","down":true})", "control character"},
      {R"({"type":"type","text":"1\n2"})", "control character"},
      {R"({"type":"button","control":"1021","down":true})", "not a whole number"},
      {R"({"type":"click","control":70000})", "neither a control id"},
      {R"({"type":"level","group":3.5,"level":0.5})", "\"group\" is not a whole number"},
      {R"({"type":"level","group":3,"level":1.5})", "not a level from 0 to 1"},
      {R"({"type":"level","group":3,"level":"1"})", "\"level\" is not a number"},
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
    EXPECT_LE(errors[0]["message"].get<std::string>().size(), 400u);
    frames(1);
    EXPECT_EQ(client->ofType("frame").size(), 1u);
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/x.scn"));
  EXPECT_EQ(session->recording().scriptText().find("NOKEY"), std::string::npos);
}

// The first tab controls, the others watch; a watcher's input (and its
// download, which costs the simulation's time) is refused until the
// controller leaves and the oldest watcher takes over.
TEST_F(ConsoleSession, OneTabControlsAndTheOldestWatcherTakesOver) {
  console::ClientId a = 0, b = 0, c = 0;
  const auto first = connect(a);
  const auto second = connect(b);
  const auto third = connect(c);
  EXPECT_EQ(first->messages.at(0)["role"], "control");
  EXPECT_EQ(second->messages.at(0)["role"], "watch");
  EXPECT_EQ(second->messages.at(1)["type"], "scene");
  for (const char* message : {R"({"type":"pause"})", R"({"type":"download"})"}) session->receive(b, message);
  ASSERT_EQ(second->ofType("error").size(), 2u);
  for (const json& error : second->ofType("error"))
    EXPECT_NE(error["message"].get<std::string>().find("watches"), std::string::npos);
  EXPECT_TRUE(second->ofType("download").empty());

  session->disconnect(a);
  ASSERT_EQ(second->ofType("role").size(), 1u);
  EXPECT_EQ(second->ofType("role")[0]["role"], "control");
  EXPECT_TRUE(third->ofType("role").empty());
  session->receive(b, R"({"type":"pause"})");
  session->receive(b, R"({"type":"download"})");
  frames(2);
  EXPECT_EQ(second->ofType("error").size(), 2u);
  EXPECT_EQ(second->ofType("frame").front()["paused"], true);  // whole: the later ones carry only changes
  ASSERT_EQ(second->ofType("download").size(), 1u);
  EXPECT_EQ(second->ofType("download")[0]["text"], sim->scenarioText());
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
  for (int i = 0; i < 400; ++i, now += 0.005) {  // two seconds at 200 frames a second
    session->runFrame(now);
    sayDrawn(id, *client);
  }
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

namespace {

// A download is no save to a file: the arms' save lines stay out of the
// log. Saves and downloads are spaced a second apart per client.
TEST_F(ConsoleSession, ADownloadLeavesTheLogAloneAndRequestsAreSpaced) {
  console::ClientId id = 0;
  const auto client = connect(id);
  frames(1);
  const size_t logged = sim->log().lines().size();
  session->receive(id, R"({"type":"download"})");
  session->receive(id, R"({"type":"download"})");
  EXPECT_EQ(sim->log().lines().size(), logged);
  ASSERT_EQ(client->ofType("download").size(), 1u);
  ASSERT_EQ(client->ofType("error").size(), 1u);
  EXPECT_EQ(client->ofType("error")[0]["message"], "at most one save or download a second");
  session->receive(id, R"({"type":"save","name":"Soon"})");
  EXPECT_FALSE(std::filesystem::exists(dir + "/Scenarios/Soon.scn"));
  frames(51);
  session->receive(id, R"({"type":"save","name":"Later"})");
  ASSERT_EQ(client->ofType("saved").size(), 1u);
  EXPECT_GT(sim->log().lines().size(), logged + 1);  // the arms' save lines, and the save's
  EXPECT_EQ(sim->log().lines().back().text, "Scenario saved: " + dir + "/Scenarios/Later.scn");
}

// The session keeps the log's last lines, not all of them, and a client
// still gets each line once.
TEST_F(ConsoleSession, KeepsTheLogsLastLinesAndSendsEachLineOnce) {
  console::ClientId id = 0;
  const auto client = connect(id);
  for (int batch = 0; batch < 30; ++batch) {
    for (int i = 0; i < 100; ++i) sim->log().write("line " + std::to_string(batch * 100 + i));
    frames(1);
  }
  EXPECT_LT(sim->log().lines().size(), 2000u);
  std::vector<std::string> seen;
  for (const json& frame : client->ofType("frame"))
    for (const json& line : frame["log"])
      if (line.get<std::string>().find(": line ") != std::string::npos) seen.push_back(line);
  ASSERT_EQ(seen.size(), 3000u);
  EXPECT_NE(seen.back().find(": line 2999"), std::string::npos);
}

// A tab that joins late gets the log's last lines with its first frame,
// so that it shows what led up to the moment it joined.
TEST_F(ConsoleSession, ATabThatJoinsGetsTheLogsLast500Lines) {
  for (const int written : {3, 700}) {
    start(scenarioPath());
    frames(1);
    const size_t before = sim->log().lines().size();
    for (int i = 0; i < written; ++i) sim->log().write("line " + std::to_string(i));
    console::ClientId id = 0;
    const auto client = connect(id);
    frames(1);
    const json log = client->ofType("frame").at(0)["log"];
    // A short log from its first line, the run's name; a long one's last 500.
    EXPECT_EQ(log.size(), std::min<size_t>(500, before + written)) << written;
    if (written < 500) {
      EXPECT_EQ(log.front(), host::formatLogLine(sim->log().lines().front())) << written;
    }
    EXPECT_NE(log.back().get<std::string>().find(": line " + std::to_string(written - 1)), std::string::npos);
    frames(1);
    EXPECT_TRUE(client->ofType("frame").at(1)["log"].empty()) << "each line once";
  }
}

// The frame names the camera the arm's internal view looks through, as the
// arm answers the host's question, and the attitude mode that decides which
// thruster groups reach the arm.
TEST_F(ConsoleSession, TheFrameNamesTheArmsCameraAndTheAttitudeMode) {
  console::ClientId id = 0;
  const auto client = connect(id);
  frames(1);
  session->receive(id, R"({"type":"key","key":"LCONTROL","down":true})");
  session->receive(id, R"({"type":"key","key":"UP","down":true})");
  session->receive(id, R"({"type":"key","key":"UP","down":false})");
  session->receive(id, R"({"type":"key","key":"LCONTROL","down":false})");
  session->receive(id, R"({"type":"key","key":"DIVIDE","down":true})");
  session->receive(id, R"({"type":"key","key":"DIVIDE","down":false})");
  frames(1);
  const std::vector<json> sent = client->ofType("frame");
  EXPECT_EQ(sent.front()["camera"]["name"], "LEE camera");
  EXPECT_EQ(sent.front()["attitude"], 1);
  EXPECT_EQ(sent.back()["camera"]["name"], "Boom A camera");
  EXPECT_EQ(sent.back()["attitude"], 2);
}

// The page's save replaces a scenario only when told to, never a read-only
// one, and never through a symbolic link out of Scenarios/.
TEST_F(ConsoleSession, ASaveReplacesOnlyWhatItMayAndNothingOutsideScenarios) {
  namespace fs = std::filesystem;
  test_support::writeFile(dir + "/Scenarios/Mine.scn", "mine");
  test_support::writeFile(dir + "/Scenarios/Locked.scn", "locked");
  fs::permissions(dir + "/Scenarios/Locked.scn", fs::perms::owner_read | fs::perms::group_read);
  test_support::writeFile(dir + "/outside.txt", "outside");
  fs::create_symlink(dir + "/outside.txt", dir + "/Scenarios/Away.scn");
  struct Case {
    const char* message;
    const char* error;  // empty: saved
  };
  const Case cases[] = {
      {R"({"type":"save","name":"Mine"})", "exists: replacing it needs \"overwrite\""},
      {R"({"type":"save","name":"Locked","overwrite":true})", "is read-only"},
      {R"({"type":"save","name":"Away","overwrite":true})", "is a symbolic link"},
      {R"({"type":"save","name":"Mine","overwrite":"yes"})", "\"overwrite\" is not true or false"},
      {R"({"type":"save","name":"Mine","overwrite":true})", ""},
  };
  console::ClientId id = 0;
  const auto client = connect(id);
  for (const Case& c : cases) {
    client->messages.clear();
    frames(51);  // saves are a second apart
    session->receive(id, c.message);
    const std::vector<json> errors = client->ofType("error");
    if (*c.error) {
      ASSERT_EQ(errors.size(), 1u) << c.message;
      EXPECT_NE(errors[0]["message"].get<std::string>().find(c.error), std::string::npos) << errors[0];
    } else {
      EXPECT_TRUE(errors.empty()) << c.message;
      EXPECT_EQ(client->ofType("saved").size(), 1u) << c.message;
    }
  }
  EXPECT_NE(readFile(dir + "/Scenarios/Mine.scn"), "mine");
  EXPECT_EQ(readFile(dir + "/Scenarios/Locked.scn"), "locked");
  EXPECT_EQ(readFile(dir + "/outside.txt"), "outside");
  EXPECT_TRUE(fs::is_symlink(dir + "/Scenarios/Away.scn"));
}

// Times are written as the frame clock counts them, in the fewest digits
// (the replay above shows the runner takes them at the same frames).
TEST_F(ConsoleSession, RecordingTimesAreTheFrameClocksInTheFewestDigits) {
  console::ClientId id = 0;
  connect(id);
  frames(1698);  // 33.96 s as the frame clock sums it: 33.95999999999971
  session->receive(id, R"({"type":"key","key":"S","down":true})");
  frames(1);
  const std::string recording = session->recording().scriptText();
  EXPECT_NE(recording.find("\n33.96 key down S\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find("--dt 0.02 "), std::string::npos) << recording;
}

// While paused, inputs wait for the resuming frame: only so many; the rest
// are refused with an error, and the key-ups of a tab that leaves still
// go in.
TEST_F(ConsoleSession, WhilePausedOnlySoManyInputsWait) {
  console::ClientId id = 0, heir = 0;
  const auto client = connect(id);
  connect(heir);
  session->receive(id, R"({"type":"pause"})");
  frames(1);
  session->receive(id, R"({"type":"key","key":"1","down":true})");
  for (int i = 0; i < 150; ++i) {
    session->receive(id, R"({"type":"key","key":"S","down":true})");
    session->receive(id, R"({"type":"key","key":"S","down":false})");
  }
  const std::vector<json> errors = client->ofType("error");
  ASSERT_EQ(errors.size(), 45u);
  EXPECT_EQ(errors[0]["message"], "at most 256 inputs wait for the next frame");
  session->disconnect(id);
  session->receive(heir, R"({"type":"resume"})");
  frames(1);
  const std::string recording = session->recording().scriptText();
  EXPECT_NE(recording.find(" key up 1\n"), std::string::npos);
  // The header, the real clock's reading before the resuming frame's inputs,
  // the inputs that waited, and the key-ups of 1 and of S (the last input
  // that waited pressed it).
  EXPECT_EQ(std::count(recording.begin(), recording.end(), '\n'), 2 + 1 + 256 + 2);
}

}  // namespace
