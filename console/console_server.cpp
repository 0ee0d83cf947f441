#include "console_server.h"

#include <chrono>
#include <limits>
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
        connections_(std::make_shared<Connections>(std::numeric_limits<size_t>::max())) {}

  void accept() {
    acceptor_.async_accept([self = shared_from_this()](boost::system::error_code error, tcp::socket socket) {
      if (error == asio::error::operation_aborted) return;
      if (!error) {
        const auto client = std::make_shared<HttpClient>(std::move(socket), self->session_, self->site_,
                                                         self->connections_);
        if (self->connections_->admit(client)) client->read();
      }
      self->accept();
    });
  }

  void stop() { acceptor_.close(); }
  unsigned short port() const { return acceptor_.local_endpoint().port(); }
  Connections& connections() { return *connections_; }

 private:
  tcp::acceptor acceptor_;
  Session& session_;
  std::shared_ptr<const Site> site_;
  std::shared_ptr<Connections> connections_;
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

void runInRealTime(asio::io_context& io, Session& session, const std::atomic<bool>& stop) {
  double due = secondsNow();
  while (!stop) {
    if (io.stopped()) io.restart();
    io.poll();
    const double now = secondsNow();
    session.runFrame(now);
    // A frame that ran late is not made up for: the clock slips instead.
    due = std::max(due + session.frameInterval(), now);
    std::this_thread::sleep_for(std::chrono::duration<double>(due - secondsNow()));
  }
}

}  // namespace console
