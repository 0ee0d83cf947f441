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
// What may wait for a page that does not read: frames already wait for
// the one before; errors, scenes and downloads count.
constexpr size_t kMostQueuedMessages = 1024;
constexpr size_t kMostQueuedBytes = 8 * 1024 * 1024;
constexpr auto kClosingPatience = std::chrono::seconds(10);
// The system's share of what waits for a page: without a limit it grows to
// megabytes for each page that does not read.
constexpr int kSocketSendBuffer = 128 * 1024;

}  // namespace

WebSocketClient::WebSocketClient(beast::tcp_stream&& stream, Session& session)
    : socket_(std::move(stream)), session_(session), cutOff_(socket_.get_executor()) {}

void WebSocketClient::start(Request&& request) {
  upgrade_ = std::move(request);
  beast::error_code ignored;
  beast::get_lowest_layer(socket_).socket().set_option(asio::socket_base::send_buffer_size(kSocketSendBuffer),
                                                        ignored);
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
  if (outbox_.size() == 1) return writeNext();
  queuedBytes_ += text.size();
  if (outbox_.size() > kMostQueuedMessages || queuedBytes_ > kMostQueuedBytes)
    closeWith(websocket::close_code::policy_error, "the page did not read what the server sent it");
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
    if (self->left_) return self->sendClose();
    if (self->outbox_.empty()) return;
    self->queuedBytes_ -= self->outbox_.front().size();
    self->writeNext();
  });
}

void WebSocketClient::leave() {
  if (left_) return;
  left_ = true;
  // The message being written stays until its write is done.
  if (!outbox_.empty()) outbox_.erase(outbox_.begin() + 1, outbox_.end());
  queuedBytes_ = 0;
  if (joined_) session_.disconnect(id_);
}

void WebSocketClient::end(const std::string& reason) { closeWith(websocket::close_code::going_away, reason); }

void WebSocketClient::closeWith(websocket::close_code code, const std::string& reason) {
  if (left_) return;
  leave();
  closing_ = websocket::close_reason(code, reason);
  if (outbox_.empty()) sendClose();
  cutOff_.expires_after(kClosingPatience);
  cutOff_.async_wait([self = shared_from_this()](beast::error_code cancelled) {
    if (!cancelled) self->abort();
  });
}

// Once the message being written has gone, if the connection is closing.
void WebSocketClient::sendClose() {
  if (!closing_) return;
  socket_.async_close(*closing_, [self = shared_from_this()](beast::error_code) { self->cutOff_.cancel(); });
  closing_.reset();
}

void WebSocketClient::abort() {
  leave();
  beast::error_code ignored;
  beast::get_lowest_layer(socket_).socket().close(ignored);
}

}  // namespace console
