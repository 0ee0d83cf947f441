#include "websocket_client.h"

#include "message_limits.h"

namespace console {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// A message is taken in this much at a time at most, so that a frame's
// share of bytes is not overrun by much.
constexpr size_t kLargestRead = 16 * 1024;

}  // namespace

WebSocketClient::WebSocketClient(beast::tcp_stream&& stream, Session& session)
    : socket_(std::move(stream)), session_(session) {}

void WebSocketClient::start(Request&& request) {
  upgrade_ = std::move(request);
  socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  // A larger message is refused with an error, its bytes thrown away as
  // they come, and the connection goes on.
  socket_.read_message_max(0);
  socket_.async_accept(upgrade_, [self = shared_from_this()](beast::error_code error) {
    if (error || self->left_) return;
    self->id_ = self->session_.connect(self);
    self->joined_ = true;
    self->read();
  });
}

void WebSocketClient::send(const std::string& text) {
  if (left_) return;
  outbox_.push_back(text);
  if (outbox_.size() == 1) writeNext();
}

void WebSocketClient::read() {
  if (left_ || reading_ || messagesThisFrame_ >= kMessagesPerFrame || bytesThisFrame_ >= kBytesPerFrame) return;
  reading_ = true;
  socket_.async_read_some(input_, kLargestRead, [self = shared_from_this()](beast::error_code error, size_t bytes) {
    self->reading_ = false;
    if (error) return self->leave();
    self->take(bytes);
    self->read();
  });
}

void WebSocketClient::take(size_t bytes) {
  bytesThisFrame_ += bytes;
  if (input_.size() > kLargestMessage) {
    oversized_ = true;
    input_.consume(input_.size());
  }
  if (!socket_.is_message_done()) return;
  ++messagesThisFrame_;
  if (oversized_)
    session_.refuse(id_, kTooLargeError);
  else
    session_.receive(id_, beast::buffers_to_string(input_.data()));
  input_.consume(input_.size());
  oversized_ = false;
}

void WebSocketClient::frameDone() {
  messagesThisFrame_ = 0;
  bytesThisFrame_ = 0;
  read();
}

void WebSocketClient::writeNext() {
  socket_.text(true);
  socket_.async_write(asio::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code error, size_t) {
    if (error) return self->leave();
    self->outbox_.pop_front();
    if (!self->outbox_.empty() && !self->left_) self->writeNext();
  });
}

void WebSocketClient::leave() {
  if (left_) return;
  left_ = true;
  // The message being written stays until its write is done.
  if (!outbox_.empty()) outbox_.erase(outbox_.begin() + 1, outbox_.end());
  if (joined_) session_.disconnect(id_);
}

void WebSocketClient::end(const std::string& reason) {
  if (left_) return;
  leave();
  socket_.async_close(websocket::close_reason(websocket::close_code::going_away, reason),
                      [self = shared_from_this()](beast::error_code) {});
}

void WebSocketClient::abort() {
  leave();
  beast::error_code ignored;
  beast::get_lowest_layer(socket_).socket().close(ignored);
}

}  // namespace console
