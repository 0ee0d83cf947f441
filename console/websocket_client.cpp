#include "websocket_client.h"

namespace console {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// The session refuses messages above its own limit with an error; this
// limit only bounds what a client can make the server hold.
constexpr size_t kLargestFrameRead = 1024 * 1024;

}  // namespace

WebSocketClient::WebSocketClient(beast::tcp_stream&& stream, Session& session)
    : socket_(std::move(stream)), session_(session) {}

void WebSocketClient::start(Request&& request) {
  upgrade_ = std::move(request);
  socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  socket_.read_message_max(kLargestFrameRead);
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
  socket_.async_read(input_, [self = shared_from_this()](beast::error_code error, size_t) {
    if (error) return self->leave();
    const std::string text = beast::buffers_to_string(self->input_.data());
    self->input_.consume(self->input_.size());
    self->session_.receive(self->id_, text);
    self->read();
  });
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
