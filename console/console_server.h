// The console's network side: HTTP for the page's files and the WebSocket
// of the protocol (console/PROTOCOL.md), on one port, driven by the
// caller's io_context in the simulation's own thread.
#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <string>
#include <vector>

#include "console_session.h"

namespace console {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  unsigned short port = 8080;  // 0: any free port
  std::string webFolder;       // where the page's files are
  // Names the operator may reach the server by, besides localhost and IP
  // addresses (--allow-host).
  std::vector<std::string> allowedHosts;
  // What every request must show (console/access_token.h); empty: nothing,
  // every local user and program may fly the arm (--no-token).
  std::string accessToken;
  // Connections open at once, page files and WebSockets alike; fewer where
  // the process may not open that many files.
  size_t maxClients = 64;
};

class Server {
 public:
  // Listens at once; throws boost::system::system_error when it cannot.
  Server(boost::asio::io_context& io, Session& session, ServerOptions options);
  // Closes every connection (each page is told the server has ended) and
  // runs their last operations, so that `io` and `session` may end after.
  ~Server();
  unsigned short port() const;

 private:
  class Listener;
  boost::asio::io_context& io_;
  std::shared_ptr<Listener> listener_;
};

// Runs the session's frames in real time until `stop` is set: each frame
// the network is polled (so inputs arrive at the frame's start), the frame
// runs, and the thread sleeps until the next one is due.
void runInRealTime(boost::asio::io_context& io, Session& session, const std::atomic<bool>& stop);

}  // namespace console
