#include "serve_command.h"

#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "console_server.h"
#include "scenario_loading.h"

namespace runner {

int serve(const ServeOptions& options) {
  const std::string scenario = findScenario(options.scenario, options.root);
  host::SimulationOptions simulation;
  simulation.root = options.root;
  simulation.soundService = !options.noSound;
  simulation.visuals = !options.noVisuals;
  const std::unique_ptr<host::Simulation> sim = loadSimulation(scenario, simulation);
  sim->log().attachFile(options.log);

  console::SessionOptions sessionOptions;
  sessionOptions.scenarioName = std::filesystem::path(scenario).stem().string();
  sessionOptions.root = options.root;
  sessionOptions.dt = options.dt;
  sessionOptions.recordPath = options.record;
  sessionOptions.version = ARMSIM_VERSION;
  console::Session session(*sim, sessionOptions);

  boost::asio::io_context io;
  console::ServerOptions serverOptions;
  serverOptions.bind = options.bind;
  serverOptions.port = static_cast<unsigned short>(options.port);
  serverOptions.webFolder = options.web.empty() ? options.root + "/Console" : options.web;
  const console::Server server(io, session, serverOptions);

  std::atomic<bool> stop{false};
  boost::asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&stop](const boost::system::error_code&, int) { stop = true; });
  std::printf("armsim serve: %s on http://%s:%u/ (Ctrl+C ends it)\n", sessionOptions.scenarioName.c_str(),
              options.bind.c_str(), server.port());
  std::fflush(stdout);
  console::runInRealTime(io, session, stop);

  session.writeRecording();
  if (!options.record.empty()) std::printf("recording: %s\n", options.record.c_str());
  sim->log().close();
  std::printf("log: %s\n", options.log.c_str());
  return 0;
}

}  // namespace runner
