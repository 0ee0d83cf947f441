// One HTTP connection: the page's files until it asks for the WebSocket,
// for requests that name this server and show its access token.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <string>

#include "connections.h"
#include "console_session.h"
#include "host_header.h"

namespace console {

// What every connection answers by; it lives as long as the last of them.
struct Site {
  std::string webFolder;
  ServerNames names;
  std::string accessToken;  // empty: none needed
  // Cookies are not told apart by port: each server's has its own name.
  std::string cookieName = "armsim-token-" + std::to_string(names.port);
};

class HttpClient : public Connection, public std::enable_shared_from_this<HttpClient> {
 public:
  HttpClient(boost::asio::ip::tcp::socket&& socket, Session& session, std::shared_ptr<const Site> site,
             std::shared_ptr<Connections> connections);
  // Reads the next request.
  void read();

  void end(const std::string&) override { abort(); }
  void abort() override;
  bool idle() const override { return reading_; }

 private:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  using Response = boost::beast::http::response<boost::beast::http::string_body>;

  void answer();
  Response forbidden(const std::string& reason) const;
  Response pageResponse() const;

  boost::beast::tcp_stream stream_;
  Session& session_;
  std::shared_ptr<const Site> site_;
  std::shared_ptr<Connections> connections_;
  boost::beast::flat_buffer buffer_;
  Request request_;
  bool reading_ = false;
  bool upgraded_ = false;  // the stream has gone to a WebSocket
};

}  // namespace console
