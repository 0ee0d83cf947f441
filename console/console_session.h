// One console session: the simulation, the clients watching it (one of them
// in control), the operator inputs waiting for the next frame, and the
// recording of every input applied. It knows nothing of sockets: a client
// is whatever takes the messages meant for it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "arm_telemetry.h"
#include "clearance_json.h"
#include "frame_json.h"
#include "recording.h"
#include "script.h"
#include "simulation.h"

namespace console {

struct SessionOptions {
  std::string scenarioName;  // as the hello names it
  std::string root;          // the data root, where the page's saves go
  double dt = 0.02;          // seconds of simulation time per frame
  std::string recordPath;    // the recording's file; empty: kept in memory only
  std::string version;       // the runner's, for the hello
};

// What the session needs of a client's connection.
class ClientLink {
 public:
  virtual ~ClientLink() = default;
  virtual void send(const std::string& text) = 0;
  // True while earlier messages are still on their way: the client's next
  // frame waits, and its log lines go with a later one.
  virtual bool busy() const = 0;
  // A frame has run: the client may take in its next frame's share of
  // messages (message_limits.h).
  virtual void frameDone() {}
};

using ClientId = int;

class Session {
 public:
  // Creates the recording's file at once (console/recording.h): throws
  // std::runtime_error naming it and the reason if it cannot be written.
  // The simulation's dialog timers run on the session's real clock from now
  // on, and on the modelled one again once the session ends.
  Session(host::Simulation& sim, SessionOptions options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // A client joins: it controls if no one else does, else it watches. It
  // gets the hello and the scene.
  ClientId connect(std::shared_ptr<ClientLink> link);
  // A client leaves: whatever it held is let go, and if it controlled, the
  // longest-connected watcher takes over.
  void disconnect(ClientId id);
  // One message from a client. A message the session refuses is answered
  // with an error to that client alone.
  void receive(ClientId id, const std::string& text);
  // A message the connection refused before taking it in whole (one
  // larger than kLargestMessage): the client is told why.
  void refuse(ClientId id, const std::string& why);

  // One frame at `now` (seconds of real time, from the session's start):
  // unless paused, the inputs waiting are applied and the simulation steps;
  // paused, only the dialog timers run, which are window timers. Then each
  // client due gets the frame (at most 50 a second each). Where the timers
  // could decide otherwise on a replay's modelled clock, the recording
  // tells the replay the real clock's reading.
  void runFrame(double now);
  // Seconds of real time between frames, at the current rate.
  double frameInterval() const { return options_.dt / clock_.rate; }

  const Recording& recording() const { return recording_; }
  // Closes the recording's file, which has every input applied so far;
  // throws std::runtime_error naming it if it could not take them all.
  void closeRecording();

 private:
  struct FrameInFlight {
    unsigned long seq;
    size_t bytes;
    double t;  // the frame's simulation time
  };
  struct Client {
    std::shared_ptr<ClientLink> link;
    bool controls = false;
    double lastFrame = -1e9;    // real time of the last frame sent
    // The frame it was last sent, which the next is told as a change from;
    // none before the first, which goes whole.
    std::shared_ptr<const nlohmann::json> frameHeld;
    double lastRequest = -1e9;  // real time of its last save or download
    size_t nextLogLine = 0;     // counted from the log's first line
    unsigned long framesSent = 0;
    // Frames sent that the page has not said it drew, oldest first: what a
    // slow link holds, which must stay small for the view to stay live.
    std::deque<FrameInFlight> inFlight;
    double lag = 0;  // seconds of simulation time its view trailed by, when it last said
    std::map<int, std::string> heldKeys;  // key code -> name as the page gave it
    std::set<std::string> heldButtons;    // control ids
    std::set<int> heldLevels;             // thruster groups it set off 0
  };
  struct PendingInput {
    std::string words;  // the script line less its time
    host::ScriptAction action;
  };

  void send(ClientId id, const nlohmann::json& message);
  void sendError(ClientId id, const std::string& text);
  void handle(ClientId id, const nlohmann::json& message);
  void takeDrawn(Client& client, const nlohmann::json& message);
  bool due(const Client& client, double now) const;
  Client& controller(ClientId id);
  // Refuses a save or download that comes too soon after the client's last.
  void spaceRequests(Client& client);
  void queueOperatorInput(Client& client, const nlohmann::json& message);
  void queueInput(Client& client, const std::string& words);
  void letGoOfHeld(Client& client);
  void applyPendingInputs();
  void stepFrame();
  void runPausedTimers();
  void tellReplayTheClock(const char* verb, double frameStart);
  void setRate(double rate);
  void saveAs(ClientId id, Client& client, const nlohmann::json& message);
  void sendDownload(ClientId id, Client& client);
  void setRecording(bool on);
  void sendSceneIfChanged();
  void sendFrames(double now);

  host::Simulation& sim_;
  SessionOptions options_;
  ClockState clock_;
  ClearanceSetting clearance_;
  double realNow_ = 0;  // seconds of real time at the frame running, the dialog timers' clock
  std::map<ClientId, Client> clients_;  // by id: the oldest first
  ClientId nextId_ = 1;
  std::vector<PendingInput> pending_;
  Recording recording_;
  host::TelemetryReader telemetry_;
  std::optional<host::ArmTelemetry> focusTelemetry_;  // the focus arm's, read after each frame
  std::vector<const void*> sceneMakeup_;
  std::string sceneText_;  // the scene message, made once per change of the scene
};

}  // namespace console
