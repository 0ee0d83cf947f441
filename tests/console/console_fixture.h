// A console session on the station arm's example scenario, with clients
// that keep what they are sent, and frames run at a steady 50 a second.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "console_session.h"

namespace console_test {

class KeptMessages : public console::ClientLink {
 public:
  void send(const std::string& text) override { messages.push_back(nlohmann::json::parse(text)); }
  bool busy() const override { return false; }
  // The messages of that type, in order.
  std::vector<nlohmann::json> ofType(const std::string& type) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& message : messages)
      if (message["type"] == type) found.push_back(message);
    return found;
  }
  std::vector<nlohmann::json> messages;
};

class ConsoleFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 0.02;

  void SetUp() override {
    dir = (std::filesystem::temp_directory_path() /
           ("console_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
              .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/Scenarios");
    start(scenarioPath());
  }

  // A simulation of the scenario file and a session on it, in place of any
  // before.
  void start(const std::string& scenarioFile) {
    clients.clear();
    session.reset();
    sim.reset();
    scenario = scenarioFile;
    host::SimulationOptions options;
    options.root = ARM_DATA_ROOT;
    options.logPath = "";
    options.soundService = false;
    sim = std::make_unique<host::Simulation>(options);
    sim->loadScenario(scenario);
    console::SessionOptions sessionOptions;
    sessionOptions.scenarioName = "TavrikStation";
    sessionOptions.root = dir;  // the page's saves go here, not into the build's root
    sessionOptions.dt = kDt;
    sessionOptions.recordPath = dir + "/recording.txt";
    sessionOptions.version = "test";
    session = std::make_unique<console::Session>(*sim, sessionOptions);
  }

  void TearDown() override {
    session.reset();
    sim.reset();
    std::filesystem::remove_all(dir);
  }

  static std::string scenarioPath() { return std::string(ARM_DATA_ROOT) + "/Scenarios/TavrikStation.scn"; }

  std::shared_ptr<KeptMessages> connect(console::ClientId& id) {
    auto client = std::make_shared<KeptMessages>();
    id = join(client);
    return client;
  }

  // A client of the test's own kind joins; it says which frames it drew.
  console::ClientId join(std::shared_ptr<KeptMessages> client) {
    const console::ClientId id = session->connect(client);
    clients.emplace_back(id, std::move(client));
    return id;
  }

  // Each frame's clients say they drew the last frame they got, as pages do.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      session->runFrame(now);
      now += kDt;
      for (const auto& [id, client] : clients) sayDrawn(id, *client);
    }
  }

  void sayDrawn(console::ClientId id, const KeptMessages& client) {
    const auto last = std::find_if(client.messages.rbegin(), client.messages.rend(),
                                   [](const nlohmann::json& message) { return message["type"] == "frame"; });
    if (last != client.messages.rend())
      session->receive(id, R"({"type":"drawn","seq":)" + (*last)["seq"].dump() + "}");
  }

  std::string dir;
  std::string scenario;  // the file the simulation loaded
  std::unique_ptr<host::Simulation> sim;
  std::unique_ptr<console::Session> session;
  std::vector<std::pair<console::ClientId, std::shared_ptr<KeptMessages>>> clients;
  double now = 0;  // seconds of real time
};

}  // namespace console_test
