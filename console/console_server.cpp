#include "console_server.h"

#include <sys/resource.h>

#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <thread>

#include "connections.h"
#include "http_client.h"

namespace console {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// How long the pages have to answer the close of their WebSockets when
// the server ends, before their connections are cut.
constexpr auto kClosingTime = std::chrono::seconds(2);

// When no connection can be accepted (no descriptor left, say), the
// acceptor waits this long before it tries again.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
// Descriptors kept for what the process opens besides connections (the
// log, saves, the recording, the library's own).
constexpr rlim_t kDescriptorsKept = 32;

// As many connections as the caller allows and the process may open.
size_t connectionLimit(size_t allowed) {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return allowed;
  const rlim_t room = files.rlim_cur > kDescriptorsKept * 2 ? files.rlim_cur - kDescriptorsKept : files.rlim_cur / 2;
  return std::max<size_t>(1, std::min<size_t>(allowed, room));
}

double secondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

class Server::Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(asio::io_context& io, Session& session, const ServerOptions& options)
      : acceptor_(io, tcp::endpoint(asio::ip::make_address(options.bind), options.port)),
        session_(session),
        site_(std::make_shared<Site>(
            Site{options.webFolder, ServerNames{options.allowedHosts, acceptor_.local_endpoint().port()},
                 options.accessToken})),
        connections_(std::make_shared<Connections>(connectionLimit(options.maxClients))),
        retry_(io) {}

  void accept() {
    acceptor_.async_accept([self = shared_from_this()](boost::system::error_code error, tcp::socket socket) {
      if (error == asio::error::operation_aborted) return;
      if (error) return self->acceptLater(error);
      const auto client =
          std::make_shared<HttpClient>(std::move(socket), self->session_, self->site_, self->connections_);
      if (self->connections_->admit(client)) client->read();
      self->accept();
    });
  }

  void stop() {
    acceptor_.close();
    retry_.cancel();
  }
  unsigned short port() const { return acceptor_.local_endpoint().port(); }
  Connections& connections() { return *connections_; }

 private:
  // A connection waiting to be accepted stays waiting after a failure:
  // trying again at once would take all the time the frames need. Out of
  // descriptors, an idle connection makes room.
  void acceptLater(const boost::system::error_code& error) {
    if (error == asio::error::no_descriptors || error.value() == ENFILE) connections_->endOldestIdle();
    retry_.expires_after(kAcceptRetry);
    retry_.async_wait([self = shared_from_this()](const boost::system::error_code& cancelled) {
      if (!cancelled) self->accept();
    });
  }

  tcp::acceptor acceptor_;
  Session& session_;
  std::shared_ptr<const Site> site_;
  std::shared_ptr<Connections> connections_;
  asio::steady_timer retry_;
};

Server::Server(asio::io_context& io, Session& session, ServerOptions options)
    : io_(io), listener_(std::make_shared<Listener>(io, session, options)) {
  listener_->accept();
}

// Every connection is closed, and its last operations have run, before the
// caller's context and session may end: nothing of a connection outlives
// what it refers to.
Server::~Server() {
  listener_->stop();
  Connections& connections = listener_->connections();
  connections.endAll("armsim serve has ended");
  io_.restart();
  const auto deadline = std::chrono::steady_clock::now() + kClosingTime;
  while (!connections.empty() && std::chrono::steady_clock::now() < deadline)
    io_.run_one_for(std::chrono::milliseconds(50));
  connections.abortAll();
  io_.restart();
  io_.poll();
}

unsigned short Server::port() const { return listener_->port(); }

// The session's real clock starts with it, as the simulation's clock does.
void runInRealTime(asio::io_context& io, Session& session, const std::atomic<bool>& stop) {
  const double start = secondsNow();
  double due = 0;  // seconds from the start
  while (!stop) {
    if (io.stopped()) io.restart();
    io.poll();
    const double now = secondsNow() - start;
    session.runFrame(now);
    // A frame that ran late is not made up for: the clock slips instead.
    due = std::max(due + session.frameInterval(), now);
    std::this_thread::sleep_for(std::chrono::duration<double>(due - (secondsNow() - start)));
  }
}

}  // namespace console
