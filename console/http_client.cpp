/*
 * Answers one HTTP connection, a request at a time. read() takes in a request and answer() checks
 * its Host, then its token, then, for a WebSocket, its origin. A refused request gets a 403, a
 * page request gets its file or a 404, and read() runs again if the response keeps the connection
 * alive. An accepted WebSocket request moves the stream to a WebSocketClient, after which this
 * object must not touch it. Each pending operation's handler holds a shared pointer, so the object
 * outlives the operation.
 */
#include "http_client.h"

#include <boost/beast/websocket.hpp>
#include <optional>

#include "access_token.h"
#include "page_files.h"
#include "text_reader.h"
#include "websocket_client.h"

namespace console {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using Request = http::request<http::string_body>;

// Set once in read(), the deadline covers both the wait for a request and the writing of its
// answer. A kept-alive connection that sends nothing ends by it too.
constexpr auto kHttpTimeout = std::chrono::seconds(30);

std::string_view headerValue(const Request& request, http::field name) {
  const beast::string_view value = request[name];
  return {value.data(), value.size()};
}

// A browser names the page that opens a WebSocket in its Origin header; any
// web site the operator visits could otherwise reach the console on this
// machine and fly the arm. Only our own page may: the origin must be the
// address the request was sent to (whose Host has been checked). Programs
// that are no browser send none.
bool fromOurOwnPage(const Request& request) {
  const auto origin = request.find(http::field::origin);
  if (origin == request.end()) return true;
  return origin->value() == "http://" + std::string(headerValue(request, http::field::host));
}

bool showsTheToken(const Request& request, const Site& site) {
  if (site.accessToken.empty()) return true;
  const beast::string_view target = request.target();
  return isAccessToken(shownToken({target.data(), target.size()}, headerValue(request, http::field::cookie),
                                  site.cookieName),
                       site.accessToken);
}

// Why a request is refused, or nothing for one the server answers.
std::optional<std::string> refusal(const Request& request, bool webSocket, const Site& site) {
  if (!namesThisServer(headerValue(request, http::field::host), site.names))
    return "The request's Host does not name this server; armsim serve --allow-host NAME lets it be reached by NAME\n";
  if (!showsTheToken(request, site))
    return "The console needs its access token: open the address armsim serve printed, which carries it\n";
  if (webSocket && !fromOurOwnPage(request)) return "Only the console's own page may open its WebSocket\n";
  return std::nullopt;
}

}  // namespace

HttpClient::HttpClient(boost::asio::ip::tcp::socket&& socket, Session& session, std::shared_ptr<const Site> site,
                       std::shared_ptr<Connections> connections)
    : stream_(std::move(socket)), session_(session), site_(std::move(site)), connections_(std::move(connections)) {}

void HttpClient::read() {
  // Only the request is reset: buffer_ may already hold the start of the next one, read along with
  // the last.
  request_ = {};
  reading_ = true;
  stream_.expires_after(kHttpTimeout);
  http::async_read(stream_, buffer_, request_, [self = shared_from_this()](beast::error_code error, size_t) {
    self->reading_ = false;
    if (!error) self->answer();
  });
}

void HttpClient::abort() {
  // The socket has been moved to the WebSocketClient, which does its own closing.
  if (upgraded_) return;
  beast::error_code ignored;
  // Closing makes a pending read or write finish with an error, and its handler then starts
  // nothing more.
  stream_.socket().close(ignored);
}

void HttpClient::answer() {
  const beast::string_view target = request_.target();
  // `/ws?x=1` counts as `/ws`; an upgrade asked of another path is answered as a page request.
  const bool webSocket = websocket::is_upgrade(request_) && target.substr(0, target.find('?')) == "/ws";
  const std::optional<std::string> refused = refusal(request_, webSocket, *site_);
  if (webSocket && !refused) {
    // The deadline set in read() would otherwise go along with the stream and cut off the
    // WebSocket.
    stream_.expires_never();
    upgraded_ = true;
    const auto client = std::make_shared<WebSocketClient>(std::move(stream_), session_);
    connections_->upgrade(client);
    client->start(std::move(request_));
    return;
  }
  // The write refers to the response until it is done, so the handler shares ownership of it.
  auto response = std::make_shared<Response>(refused ? forbidden(*refused) : pageResponse());
  http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code error, size_t) {
    if (!error && response->keep_alive()) self->read();
  });
}

HttpClient::Response HttpClient::forbidden(const std::string& reason) const {
  Response response{http::status::forbidden, request_.version()};
  response.keep_alive(false);
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  response.body() = reason;
  response.prepare_payload();
  return response;
}

HttpClient::Response HttpClient::pageResponse() const {
  Response response{http::status::ok, request_.version()};
  response.keep_alive(request_.keep_alive());
  const std::optional<PageFile> file =
      request_.method() == http::verb::get ? pageFileFor(std::string(request_.target())) : std::nullopt;
  try {
    // A target off the list, a method other than GET and a file that cannot be read all end in the
    // same 404.
    if (!file) throw std::runtime_error("not found");
    response.set(http::field::content_type, file->contentType);
    response.body() = host::readFileBytes(site_->webFolder + "/" + file->name);
  } catch (const std::exception&) {
    response.result(http::status::not_found);
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.body() = "Not found\n";
  }
  response.set(http::field::cache_control, "no-store");
  // The page's other files and its WebSocket follow without the token in
  // their address.
  if (!site_->accessToken.empty())
    response.set(http::field::set_cookie,
                 site_->cookieName + "=" + site_->accessToken + "; Path=/; HttpOnly; SameSite=Strict");
  // Must follow the last change to the body, since it sets the length header from it.
  response.prepare_payload();
  return response;
}

}  // namespace console
