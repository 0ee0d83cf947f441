// One page's WebSocket: messages in go to the session, messages out leave
// one at a time in order.
#pragma once

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "connections.h"
#include "console_session.h"

namespace console {

class WebSocketClient : public ClientLink, public Connection, public std::enable_shared_from_this<WebSocketClient> {
 public:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;

  WebSocketClient(boost::beast::tcp_stream&& stream, Session& session);
  // Answers the upgrade request; the client joins the session once the
  // handshake is done.
  void start(Request&& request);

  void send(const std::string& text) override;
  bool busy() const override { return !outbox_.empty(); }
  void frameDone() override;

  void end(const std::string& reason) override;
  void abort() override;
  bool idle() const override { return false; }

 private:
  // Takes in the next part of a message, unless this frame's share has
  // been taken in; then the rest waits in the connection.
  void read();
  void take(size_t bytes);
  void writeNext();
  // The page left, or the connection is lost or ended: the session lets go
  // of what it held.
  void leave();
  // Leaves, and closes the connection with `code` and `reason`; cut off if
  // the page has not answered within a while.
  void closeWith(boost::beast::websocket::close_code code, const std::string& reason);
  void sendClose();

  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  Session& session_;
  Request upgrade_;  // the handshake reads it until it is done
  boost::beast::flat_buffer input_;  // the message coming in
  bool oversized_ = false;           // its start has been thrown away
  size_t messagesThisFrame_ = 0, bytesThisFrame_ = 0;
  bool reading_ = false;  // a read is on its way
  std::deque<std::string> outbox_;  // the first is being written
  size_t queuedBytes_ = 0;          // of those behind the first
  boost::asio::steady_timer cutOff_;
  std::optional<boost::beast::websocket::close_reason> closing_;  // to be sent
  ClientId id_ = 0;
  bool joined_ = false;
  bool left_ = false;
};

}  // namespace console
