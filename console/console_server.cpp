#include "console_server.h"

#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <thread>

#include "page_files.h"
#include "text_reader.h"

namespace console {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Request = http::request<http::string_body>;

// The session refuses messages above its own limit with an error; this
// limit only bounds what a client can make the server hold.
constexpr size_t kLargestFrameRead = 1024 * 1024;
constexpr auto kHttpTimeout = std::chrono::seconds(30);

double secondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One page's WebSocket: messages in go to the session, messages out leave
// one at a time in order.
class WebSocketClient : public ClientLink, public std::enable_shared_from_this<WebSocketClient> {
 public:
  WebSocketClient(beast::tcp_stream&& stream, Session& session) : socket_(std::move(stream)), session_(session) {}

  // The upgrade request must outlive the handshake, which reads it.
  void start(Request&& request) {
    upgrade_ = std::move(request);
    socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    socket_.read_message_max(kLargestFrameRead);
    socket_.async_accept(upgrade_, [self = shared_from_this()](beast::error_code error) {
      if (error) return;
      self->id_ = self->session_.connect(self);
      self->read();
    });
  }

  void send(const std::string& text) override {
    if (closed_) return;
    outbox_.push_back(text);
    if (outbox_.size() == 1) writeNext();
  }

  bool busy() const override { return !outbox_.empty(); }

 private:
  void read() {
    socket_.async_read(input_, [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) return self->close();
      const std::string text = beast::buffers_to_string(self->input_.data());
      self->input_.consume(self->input_.size());
      self->session_.receive(self->id_, text);
      self->read();
    });
  }

  void writeNext() {
    socket_.text(true);
    socket_.async_write(asio::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) return self->close();
      self->outbox_.pop_front();
      if (!self->outbox_.empty()) self->writeNext();
    });
  }

  // A tab closed or a connection lost: the session lets go of what it held.
  void close() {
    if (closed_) return;
    closed_ = true;
    outbox_.clear();
    session_.disconnect(id_);
  }

  websocket::stream<beast::tcp_stream> socket_;
  Session& session_;
  Request upgrade_;
  beast::flat_buffer input_;
  std::deque<std::string> outbox_;
  ClientId id_ = 0;
  bool closed_ = false;
};

// A browser names the page that opens a WebSocket in its Origin header; any
// web site the operator visits could otherwise reach the console on this
// machine and fly the arm. Only our own page may: the origin must be the
// address the request was sent to. Programs that are no browser send none.
bool fromOurOwnPage(const Request& request) {
  const auto origin = request.find(http::field::origin);
  if (origin == request.end()) return true;
  const auto host = request.find(http::field::host);
  return host != request.end() && origin->value() == "http://" + std::string(host->value());
}

// One HTTP connection: page files until it asks for the WebSocket.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
 public:
  HttpClient(tcp::socket&& socket, Session& session, const std::string& webFolder)
      : stream_(std::move(socket)), session_(session), webFolder_(webFolder) {}

  void read() {
    request_ = {};
    stream_.expires_after(kHttpTimeout);
    http::async_read(stream_, buffer_, request_, [self = shared_from_this()](beast::error_code error, size_t) {
      if (!error) self->answer();
    });
  }

 private:
  void answer() {
    const bool webSocket = websocket::is_upgrade(request_) && request_.target() == "/ws";
    if (webSocket && fromOurOwnPage(request_)) {
      stream_.expires_never();
      std::make_shared<WebSocketClient>(std::move(stream_), session_)->start(std::move(request_));
      return;
    }
    auto response = std::make_shared<http::response<http::string_body>>(webSocket ? forbidden() : pageResponse());
    http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code error, size_t) {
      if (!error && response->keep_alive()) self->read();
    });
  }

  http::response<http::string_body> forbidden() const {
    http::response<http::string_body> response{http::status::forbidden, request_.version()};
    response.keep_alive(false);
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.body() = "Only the console's own page may open its WebSocket\n";
    response.prepare_payload();
    return response;
  }

  http::response<http::string_body> pageResponse() const {
    http::response<http::string_body> response{http::status::ok, request_.version()};
    response.keep_alive(request_.keep_alive());
    const std::optional<PageFile> file =
        request_.method() == http::verb::get ? pageFileFor(std::string(request_.target())) : std::nullopt;
    try {
      if (!file) throw std::runtime_error("not found");
      response.set(http::field::content_type, file->contentType);
      response.body() = host::readFileBytes(webFolder_ + "/" + file->name);
    } catch (const std::exception&) {
      response.result(http::status::not_found);
      response.set(http::field::content_type, "text/plain; charset=utf-8");
      response.body() = "Not found\n";
    }
    response.set(http::field::cache_control, "no-store");
    response.prepare_payload();
    return response;
  }

  beast::tcp_stream stream_;
  Session& session_;
  std::string webFolder_;
  beast::flat_buffer buffer_;
  Request request_;
};

}  // namespace

class Server::Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(asio::io_context& io, Session& session, ServerOptions options)
      : acceptor_(io, tcp::endpoint(asio::ip::make_address(options.bind), options.port)),
        session_(session),
        options_(std::move(options)) {}

  void accept() {
    acceptor_.async_accept([self = shared_from_this()](beast::error_code error, tcp::socket socket) {
      if (error == asio::error::operation_aborted) return;
      if (!error) std::make_shared<HttpClient>(std::move(socket), self->session_, self->options_.webFolder)->read();
      self->accept();
    });
  }

  void stop() { acceptor_.close(); }
  unsigned short port() const { return acceptor_.local_endpoint().port(); }

 private:
  tcp::acceptor acceptor_;
  Session& session_;
  ServerOptions options_;
};

Server::Server(asio::io_context& io, Session& session, ServerOptions options)
    : listener_(std::make_shared<Listener>(io, session, std::move(options))) {
  listener_->accept();
}

Server::~Server() { listener_->stop(); }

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
