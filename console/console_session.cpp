#include "console_session.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "frame_delta.h"
#include "hud_recorder.h"
#include "message_limits.h"
#include "operator_actions.h"
#include "page_input.h"
#include "scene_json.h"

namespace console {
namespace {

using nlohmann::json;

// The recording's warnings name it as the file of their line.
constexpr const char* kRecordingName = "recording";
// At most 50 frames a second go to a client; frames come late by a little
// on a busy machine, and that little does not skip one.
constexpr double kFrameSpacing = 1.0 / 50 - 0.002;  // seconds of real time
constexpr double kSlowestRate = 0.1, kFastestRate = 10;
constexpr size_t kLongestSaveName = 64;
// A save or a download costs the simulation's thread the whole scenario's
// text: a client may ask for one this often at most.
constexpr double kRequestSpacing = 1;  // seconds of real time
// The log's lines the session keeps for the pages: the log file has them
// all. A page that connects gets the last of them, so that it shows what
// led up to the moment it joined.
constexpr size_t kLogLinesKept = 1000;
constexpr size_t kLogLinesOnConnect = 500;
constexpr size_t kMostWaitingInputs = 256;
// At most this much of a client's frames is on its way at once (a frame
// always may be): a quarter second of a 1 Mbit/s link, so that a slow link
// shows a view a little late rather than one from long ago.
constexpr size_t kBytesInFlight = 32 * 1024;

// Module texts need not be UTF-8: what is not becomes U+FFFD rather than
// failing the message.
std::string messageText(const json& message) { return message.dump(-1, ' ', false, json::error_handler_t::replace); }

bool isSaveName(const std::string& name) {
  const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; };
  return !name.empty() && name.size() <= kLongestSaveName && std::all_of(name.begin(), name.end(), allowed);
}

// The words parsed as a script line would be: one place checks every
// operator action, the script's and the page's alike.
host::ScriptAction parsedAction(const std::string& words) {
  try {
    return host::parseScript(kRecordingName, {"0 " + words}).actions.at(0);
  } catch (const host::InputError& error) {
    throw MessageError(error.what());
  }
}

}  // namespace

Session::Session(host::Simulation& sim, SessionOptions options)
    : sim_(sim),
      options_(std::move(options)),
      recording_(options_.scenarioName, options_.dt, options_.recordPath),
      sceneMakeup_(sceneMakeup(sim)),
      sceneText_(messageText(sceneMessage(sim))) {
  sim_.ops().realClock = [this] { return realNow_; };
  sim_.log().keepInMemory(kLogLinesKept);
}

Session::~Session() { sim_.ops().realClock = nullptr; }

ClientId Session::connect(std::shared_ptr<ClientLink> link) {
  const ClientId id = nextId_++;
  const bool controls = std::none_of(clients_.begin(), clients_.end(), [](const auto& c) { return c.second.controls; });
  Client& client = clients_[id];
  client.link = std::move(link);
  client.controls = controls;
  const size_t logEnd = sim_.log().dropped() + sim_.log().lines().size();
  client.nextLogLine = logEnd - std::min(logEnd, kLogLinesOnConnect);
  send(id, {{"type", "hello"},
            {"role", controls ? "control" : "watch"},
            {"scenario", options_.scenarioName},
            {"version", options_.version},
            {"dt", options_.dt}});
  client.link->send(sceneText_);
  return id;
}

void Session::disconnect(ClientId id) {
  const auto found = clients_.find(id);
  if (found == clients_.end()) return;
  letGoOfHeld(found->second);
  const bool controlled = found->second.controls;
  clients_.erase(found);
  if (!controlled || clients_.empty()) return;
  auto& [heirId, heir] = *clients_.begin();
  heir.controls = true;
  send(heirId, {{"type", "role"}, {"role", "control"}});
}

void Session::receive(ClientId id, const std::string& text) {
  if (!clients_.count(id)) return;
  try {
    if (text.size() > kLargestMessage) throw MessageError(kTooLargeError);
    if (nestsDeeperThan(text, kDeepestNesting))
      throw MessageError("the message nests deeper than " + std::to_string(kDeepestNesting) + " levels");
    const json message = json::parse(text, nullptr, false);
    if (message.is_discarded()) throw MessageError("the message is not JSON");
    if (!message.is_object()) throw MessageError("the message is not a JSON object");
    handle(id, message);
  } catch (const std::exception& error) {
    // Nothing a client sends stops the simulation: the client is told.
    sendError(id, error.what());
  }
}

void Session::refuse(ClientId id, const std::string& why) {
  if (clients_.count(id)) sendError(id, why);
}

void Session::handle(ClientId id, const json& message) {
  const std::string type = textField(message, "type");
  if (type == "drawn") {
    takeDrawn(clients_.at(id), message);
    return;
  }
  // Everything else acts on the session or costs it: the controlling tab's alone.
  Client& client = controller(id);
  if (type == "download")
    sendDownload(id, client);
  else if (isOperatorInput(type))
    queueOperatorInput(client, message);
  else if (type == "pause" || type == "resume")
    clock_.paused = type == "pause";
  else if (type == "rate")
    setRate(numberField(message, "rate"));
  else if (type == "save")
    saveAs(id, client, message);
  else if (type == "record")
    setRecording(flagField(message, "on"));
  else if (type == "clearance")
    readClearanceSetting(message, clearance_);
  else
    throw MessageError("unknown message type \"" + type + "\"");
}

// Every page, watching or not, says which frame it has drawn.
void Session::takeDrawn(Client& client, const json& message) {
  const double seq = numberField(message, "seq");
  while (!client.inFlight.empty() && client.inFlight.front().seq <= seq) {
    client.lag = sim_.simTime() - client.inFlight.front().t;
    client.inFlight.pop_front();
  }
}

void Session::sendDownload(ClientId id, Client& client) {
  spaceRequests(client);
  send(id, {{"type", "download"}, {"name", options_.scenarioName + ".scn"}, {"text", sim_.scenarioText()}});
}

void Session::spaceRequests(Client& client) {
  if (realNow_ - client.lastRequest < kRequestSpacing) throw MessageError("at most one save or download a second");
  client.lastRequest = realNow_;
}

Session::Client& Session::controller(ClientId id) {
  Client& client = clients_.at(id);
  if (!client.controls) throw MessageError("this tab watches: only the controlling tab's inputs are applied");
  return client;
}

// What the client holds is known when the input arrives, so that leaving
// lets go of it even before the input's frame has come.
void Session::queueInput(Client& client, const std::string& words) {
  const host::ScriptAction action = parsedAction(words);
  const std::string name = words.substr(words.rfind(' ') + 1);
  if (action.verb == host::ScriptVerb::Key && action.down) client.heldKeys[action.key] = name;
  if (action.verb == host::ScriptVerb::Key && !action.down) client.heldKeys.erase(action.key);
  if (action.verb == host::ScriptVerb::Hold) client.heldButtons.insert(name);
  if (action.verb == host::ScriptVerb::Release) client.heldButtons.erase(name);
  if (action.verb == host::ScriptVerb::Level && action.level != 0) client.heldLevels.insert(action.group);
  if (action.verb == host::ScriptVerb::Level && action.level == 0) client.heldLevels.erase(action.group);
  pending_.push_back({words, action});
}

// While paused, inputs wait: only so many, lest a page's keys pile up for
// the resuming frame. Letting go of what a leaving tab held is never refused.
void Session::queueOperatorInput(Client& client, const json& message) {
  if (pending_.size() >= kMostWaitingInputs)
    throw MessageError("at most " + std::to_string(kMostWaitingInputs) + " inputs wait for the next frame");
  queueInput(client, inputScriptWords(message));
}

void Session::letGoOfHeld(Client& client) {
  const std::map<int, std::string> keys = std::move(client.heldKeys);
  const std::set<std::string> buttons = std::move(client.heldButtons);
  const std::set<int> levels = std::move(client.heldLevels);
  client.heldKeys.clear();
  client.heldButtons.clear();
  client.heldLevels.clear();
  for (const auto& key : keys) queueInput(client, "key up " + key.second);
  for (const std::string& button : buttons) queueInput(client, "release " + button);
  for (int group : levels) queueInput(client, "level " + std::to_string(group) + " 0");
}

void Session::applyPendingInputs() {
  const std::vector<PendingInput> inputs = std::move(pending_);
  pending_.clear();
  for (PendingInput input : inputs) {
    input.action.time = sim_.simTime();
    input.action.line = recording_.add(sim_.simTime(), input.words);
    host::applyAction(sim_, kRecordingName, input.action);
  }
}

void Session::setRate(double rate) {
  if (!(rate >= kSlowestRate && rate <= kFastestRate)) throw MessageError("the rate must be from 0.1 to 10");
  clock_.rate = rate;
}

// The page names the save; the folder is the data root's, whatever it sends.
// The page's save replaces a file only when the operator has said so, and
// never one the operator may not write or one that leads elsewhere.
void Session::saveAs(ClientId id, Client& client, const json& message) {
  const std::string name = textField(message, "name");
  if (!isSaveName(name))
    throw MessageError("a save's name is 1 to 64 letters, digits, '-' and '_', not \"" + name + "\"");
  const bool overwrite = message.contains("overwrite") && flagField(message, "overwrite");
  const std::string path = options_.root + "/Scenarios/" + name + ".scn";
  std::error_code unknown;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, unknown);
  if (std::filesystem::is_symlink(status))
    throw MessageError(path + " is a symbolic link: the page saves only to files of Scenarios/ itself");
  if (std::filesystem::exists(status) && !overwrite) {
    send(id, {{"type", "error"}, {"message", path + " exists: replacing it needs \"overwrite\""}, {"exists", name}});
    return;
  }
  namespace fs = std::filesystem;
  if (fs::exists(status) && (status.permissions() & (fs::perms::owner_write | fs::perms::group_write |
                                                     fs::perms::others_write)) == fs::perms::none)
    throw MessageError(path + " is read-only");
  spaceRequests(client);
  sim_.saveScenario(path);
  send(id, {{"type", "saved"}, {"file", path}});
}

void Session::setRecording(bool on) { recording_.setOn(on); }

void Session::closeRecording() { recording_.close(); }

void Session::runFrame(double now) {
  realNow_ = now;
  if (clock_.paused)
    runPausedTimers();
  else
    stepFrame();
  focusTelemetry_ = sim_.focus() ? telemetry_.readOrWarn(*sim_.focus(), sim_.simTime(), sim_.log()) : std::nullopt;
  sendSceneIfChanged();
  sendFrames(now);
  for (auto& entry : clients_) entry.second.link->frameDone();
}

// A replay's windows read the modelled clock, which the session keeps as
// the recording sets it. The replay's timers tick as the session's while
// they decide alike at both readings and every timer set reads the real
// one. So the recording gives the real reading before a frame whose timers
// would decide otherwise or whose inputs may set a timer; and where the step
// set one (a module's callback, a timer's own procedure), once the frame
// has run: such a frame has no inputs, so the line is still its first.
void Session::stepFrame() {
  const double frameStart = sim_.simTime();
  const double modelled = host::modelledWindowTime(sim_);
  const bool readingsDiffer = realNow_ != modelled;
  const bool toldBefore =
      readingsDiffer && (!pending_.empty() || !host::timersTickAlike(sim_, realNow_, modelled));
  if (toldBefore) tellReplayTheClock("windowclock", frameStart);
  const unsigned long timersSet = sim_.ops().timersSet;
  applyPendingInputs();
  sim_.step(options_.dt);
  if (readingsDiffer && !toldBefore && sim_.ops().timersSet != timersSet)
    tellReplayTheClock("windowclock", frameStart);
}

// A replay has no paused frames: a line runs their timers there.
void Session::runPausedTimers() {
  if (!host::anyTimerDue(sim_, realNow_)) return;
  tellReplayTheClock("windowtimers", sim_.simTime());
  host::runDialogTimers(sim_, realNow_);
}

void Session::tellReplayTheClock(const char* verb, double frameStart) {
  recording_.addClockReading(frameStart, verb, realNow_);
  sim_.ops().modelledClock = {realNow_, frameStart};
}

void Session::sendSceneIfChanged() {
  std::vector<const void*> makeup = sceneMakeup(sim_);
  if (makeup == sceneMakeup_) return;
  sceneMakeup_ = std::move(makeup);
  sceneText_ = messageText(sceneMessage(sim_));
  for (auto& entry : clients_) entry.second.link->send(sceneText_);
}

bool Session::due(const Client& client, double now) const {
  size_t bytesInFlight = 0;
  for (const FrameInFlight& frame : client.inFlight) bytesInFlight += frame.bytes;
  return now - client.lastFrame >= kFrameSpacing && !client.link->busy() && bytesInFlight < kBytesInFlight;
}

// A frame goes to each client as the change from the one it holds: clients
// that hold the same frame share the text of the change.
void Session::sendFrames(double now) {
  std::vector<Client*> dueClients;
  for (auto& entry : clients_)
    if (due(entry.second, now)) dueClients.push_back(&entry.second);
  if (dueClients.empty()) return;
  json whole = frameMessage(sim_, clock_, host::drawFocusHud(sim_), focusTelemetry_);
  whole["clearance"] = clearanceJson(sim_, clearance_);
  const auto frame = std::make_shared<const json>(std::move(whole));
  std::map<const json*, std::string> texts;  // by the frame held; null: the whole frame
  const std::vector<host::LogLine>& log = sim_.log().lines();
  const size_t dropped = sim_.log().dropped();
  for (Client* client : dueClients) {
    const json* held = client->frameHeld.get();
    auto shared = texts.find(held);
    if (shared == texts.end())
      shared = texts.emplace(held, messageText(held ? frameDelta(*held, *frame) : *frame)).first;
    const ClientFrameFields fields{++client->framesSent, client->lag};
    std::string text = clientFrame(shared->second, fields, log, std::max(client->nextLogLine, dropped) - dropped);
    client->inFlight.push_back({fields.seq, text.size(), sim_.simTime()});
    client->link->send(std::move(text));
    client->nextLogLine = dropped + log.size();
    client->lastFrame = now;
    client->frameHeld = frame;
  }
}

void Session::send(ClientId id, const json& message) { clients_.at(id).link->send(messageText(message)); }

// An error may quote what the client sent: never more than a line of it.
void Session::sendError(ClientId id, const std::string& text) {
  constexpr size_t kLongestError = 300;
  const std::string shown = text.size() > kLongestError ? text.substr(0, kLongestError) + "..." : text;
  send(id, {{"type", "error"}, {"message", shown}});
}

}  // namespace console
