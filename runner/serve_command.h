// armsim serve: the scenario in real time, with the operator console's page
// and WebSocket (console/PROTOCOL.md).
#pragma once

#include <string>
#include <vector>

namespace runner {

struct ServeOptions {
  std::string scenario;
  std::string root;
  std::string bind = "127.0.0.1";
  std::vector<std::string> allowedHosts;
  std::string tokenFile;  // empty: a random token
  bool noToken = false;
  int maxClients = 64;
  int port = 8080;
  double dt = 0.02;  // seconds
  std::string record;
  std::string web;  // empty: ROOT/Console
  std::string log = "armsim.log";
  bool noSound = false;
  bool noVisuals = false;
};

// Serves until interrupted (SIGINT, SIGTERM, SIGHUP); then closes the
// recording, which has every input as it was applied, and the log.
int serve(const ServeOptions& options);

}  // namespace runner
