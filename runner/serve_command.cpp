#include "serve_command.h"

#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "access_token.h"
#include "console_server.h"
#include "scenario_loading.h"

namespace runner {
namespace {

std::string accessToken(const ServeOptions& options) {
  if (options.noToken) return {};
  return options.tokenFile.empty() ? console::newAccessToken() : console::readAccessToken(options.tokenFile);
}

}  // namespace

int serve(const ServeOptions& options) {
  const std::string token = accessToken(options);
  const std::string scenario = findScenario(options.scenario, options.root);
  host::SimulationOptions simulation;
  simulation.root = options.root;
  simulation.soundService = !options.noSound;
  simulation.visuals = !options.noVisuals;
  const std::unique_ptr<host::Simulation> sim = loadSimulation(scenario, simulation);
  sim->log().attachFile(options.log);

  // Made before the session and the server, which end before it: the
  // server closes its connections while both are there.
  boost::asio::io_context io;
  console::SessionOptions sessionOptions;
  sessionOptions.scenarioName = std::filesystem::path(scenario).stem().string();
  sessionOptions.root = options.root;
  sessionOptions.dt = options.dt;
  sessionOptions.recordPath = options.record;
  sessionOptions.version = ARMSIM_VERSION;
  console::Session session(*sim, sessionOptions);

  console::ServerOptions serverOptions;
  serverOptions.bind = options.bind;
  serverOptions.port = static_cast<unsigned short>(options.port);
  serverOptions.webFolder = options.web.empty() ? options.root + "/Console" : options.web;
  serverOptions.allowedHosts = options.allowedHosts;
  serverOptions.accessToken = token;
  serverOptions.maxClients = static_cast<size_t>(options.maxClients);
  const console::Server server(io, session, serverOptions);

  std::atomic<bool> stop{false};
  // A closed terminal or a service manager's stop ends it as Ctrl+C does.
  boost::asio::signal_set signals(io, SIGINT, SIGTERM, SIGHUP);
  signals.async_wait([&stop](const boost::system::error_code&, int) { stop = true; });
  // The address with the token is for the operator alone: it goes nowhere
  // but to standard output.
  const std::string query = serverOptions.accessToken.empty() ? "" : "?token=" + serverOptions.accessToken;
  std::printf("armsim serve: %s on http://%s:%u/%s (Ctrl+C ends it)\n", sessionOptions.scenarioName.c_str(),
              options.bind.c_str(), server.port(), query.c_str());
  std::fflush(stdout);
  console::runInRealTime(io, session, stop);

  session.closeRecording();
  if (!options.record.empty()) std::printf("recording: %s\n", options.record.c_str());
  sim->log().close();
  std::printf("log: %s\n", options.log.c_str());
  return 0;
}

}  // namespace runner
