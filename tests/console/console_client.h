// Clients of a console server for tests: a page request, a WebSocket
// handshake, and a WebSocket client whose reads give up after a while.
#pragma once

#include <poll.h>
#include <sys/socket.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace console_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

inline std::string localHost(unsigned short port) { return "127.0.0.1:" + std::to_string(port); }

inline tcp::endpoint serverAt(unsigned short port) { return {asio::ip::make_address("127.0.0.1"), port}; }

// A GET of `target`; `host` empty: the address the request goes to.
inline http::response<http::string_body> httpGet(unsigned short port, const std::string& target,
                                                 const std::string& host = {}, const std::string& cookie = {}) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(serverAt(port));
  http::request<http::empty_body> request{http::verb::get, target, 11};
  request.set(http::field::host, host.empty() ? localHost(port) : host);
  if (!cookie.empty()) request.set(http::field::cookie, cookie);
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  return response;
}

// "open", "declined" or what else the handshake met; `origin` empty: none sent.
inline std::string openWebSocket(unsigned short port, const std::string& host, const std::string& origin,
                                 const std::string& target = "/ws", const std::string& cookie = {}) {
  asio::io_context io;
  websocket::stream<beast::tcp_stream> socket(io);
  beast::get_lowest_layer(socket).connect(serverAt(port));
  socket.set_option(websocket::stream_base::decorator([&](websocket::request_type& request) {
    if (!origin.empty()) request.set(http::field::origin, origin);
    if (!cookie.empty()) request.set(http::field::cookie, cookie);
  }));
  beast::error_code error;
  socket.handshake(host, target, error);
  if (!error) socket.close(websocket::close_code::normal);
  return error == websocket::error::upgrade_declined ? "declined" : error ? error.message() : "open";
}

// A program's WebSocket to the console. Reads give up after `patience`, so
// that a server that stops answering fails the test instead of hanging it.
class ConsoleSocket {
 public:
  static constexpr std::chrono::seconds kPatience{30};

  explicit ConsoleSocket(unsigned short port, const std::string& target = "/ws") : socket_(io_) {
    beast::get_lowest_layer(socket_).connect(serverAt(port));
    socket_.handshake(localHost(port), target);
  }

  void send(const std::string& text) { socket_.write(asio::buffer(text)); }

  // Sends `text` (under 126 bytes) as a text message, again and again, up
  // to `count` times or until the server has taken nothing for `patience`.
  // Returns how many were sent. The messages are framed here, so that a
  // server that stops reading stops the sending instead of blocking it.
  int sendRepeatedly(const std::string& text, int count, std::chrono::milliseconds patience) {
    // FIN and text; masked, as from a client, with the key 0.
    std::string frame = {'\x81', static_cast<char>(0x80 | text.size()), 0, 0, 0, 0};
    frame += text;
    const int socket = beast::get_lowest_layer(socket_).socket().native_handle();
    int sent = 0;
    for (size_t done = 0; sent < count;) {
      const ssize_t wrote = ::send(socket, frame.data() + done, frame.size() - done, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (wrote < 0) {
        pollfd writable{socket, POLLOUT, 0};
        if (poll(&writable, 1, static_cast<int>(patience.count())) <= 0) break;
        continue;
      }
      done += static_cast<size_t>(wrote);
      if (done == frame.size()) done = 0, ++sent;
    }
    return sent;
  }

  // The next message, or nothing if none came in time or the server closed
  // the connection (closeReason() then says why). A frame read is a frame
  // drawn, as the page says of each frame it shows.
  std::optional<nlohmann::json> next(std::chrono::milliseconds patience = kPatience) {
    beast::flat_buffer buffer;
    bool done = false;
    beast::error_code error;
    socket_.async_read(buffer, [&](beast::error_code e, size_t) {
      done = true;
      error = e;
    });
    io_.restart();
    io_.run_for(patience);
    if (!done) {
      beast::get_lowest_layer(socket_).cancel();
      io_.restart();
      io_.run();
    }
    if (!done || error) return std::nullopt;
    nlohmann::json message = nlohmann::json::parse(beast::buffers_to_string(buffer.data()));
    if (message["type"] == "frame" && saysDrawn) sayDrawn(message["seq"]);
    return message;
  }

  // The next message of that type; nothing if none came in time.
  std::optional<nlohmann::json> nextOfType(const std::string& type) {
    for (;;) {
      std::optional<nlohmann::json> message = next();
      if (!message || (*message)["type"] == type) return message;
    }
  }

  // A server that has closed the connection hears nothing of it.
  void sayDrawn(const nlohmann::json& seq) {
    beast::error_code ignored;
    socket_.write(asio::buffer(R"({"type":"drawn","seq":)" + seq.dump() + "}"), ignored);
  }

  // Off once the server may have gone: a message to a closed socket resets
  // the connection, and the close it sent, not yet read, is lost.
  bool saysDrawn = true;

  std::string closeReason() const { return std::string(socket_.reason().reason.c_str()); }
  websocket::stream<beast::tcp_stream>& socket() { return socket_; }

 private:
  asio::io_context io_;
  websocket::stream<beast::tcp_stream> socket_;
};

}  // namespace console_test
