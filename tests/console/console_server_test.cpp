// The console over a real socket: the page's files by their fixed names
// only, and a WebSocket round trip with a Beast client.
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <thread>

#include "console_fixture.h"
#include "console_server.h"
#include "text_files.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using nlohmann::json;
using tcp = asio::ip::tcp;

class ConsoleServer : public console_test::ConsoleFixture {
 protected:
  // Serves in this thread while `client` runs in its own.
  template <class Client>
  void serveWhile(Client client) {
    test_support::writeFile(dir + "/web/index.html", "<html>console</html>");
    console::ServerOptions options;
    options.port = 0;
    options.webFolder = dir + "/web";
    asio::io_context io;
    const console::Server server(io, *session, options);
    std::atomic<bool> done{false};
    std::thread thread([&] {
      client(server.port());
      done = true;
    });
    console::runInRealTime(io, *session, done);
    thread.join();
    // What the client did last (closing, say) reaches the session too.
    io.run_for(std::chrono::milliseconds(300));
  }
};

http::response<http::string_body> get(unsigned short port, const std::string& target) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  http::request<http::empty_body> request{http::verb::get, target, 11};
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  return response;
}

TEST_F(ConsoleServer, ServesOnlyThePagesOwnFiles) {
  std::vector<std::pair<std::string, unsigned>> answers;
  serveWhile([&](unsigned short port) {
    for (const char* target : {"/", "/index.html?v=2", "/console.js", "/../web/index.html", "/etc/passwd", "/ws"}) {
      const auto response = get(port, target);
      answers.push_back({response.body(), response.result_int()});
    }
  });
  ASSERT_EQ(answers.size(), 6u);
  EXPECT_EQ(answers[0], std::make_pair(std::string("<html>console</html>"), 200u));
  EXPECT_EQ(answers[1], answers[0]);
  for (size_t i = 2; i < answers.size(); ++i) EXPECT_EQ(answers[i].second, 404u) << i;  // console.js is not there
}

// A page of another site, open in the operator's browser, must not reach
// the console: the browser names it in the Origin header.
TEST_F(ConsoleServer, OnlyItsOwnPageMayOpenTheWebSocket) {
  std::vector<std::string> outcomes;
  serveWhile([&](unsigned short port) {
    const std::string own = "http://127.0.0.1:" + std::to_string(port);
    for (const std::string& origin : {std::string("http://evil.example"), own + ".evil.example", std::string(), own}) {
      asio::io_context io;
      websocket::stream<beast::tcp_stream> socket(io);
      beast::get_lowest_layer(socket).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
      socket.set_option(websocket::stream_base::decorator([&](websocket::request_type& request) {
        if (!origin.empty()) request.set(http::field::origin, origin);
      }));
      beast::error_code error;
      socket.handshake("127.0.0.1:" + std::to_string(port), "/ws", error);
      outcomes.push_back(error == websocket::error::upgrade_declined ? "declined" : error ? error.message() : "open");
      if (!error) socket.close(websocket::close_code::normal);
    }
  });
  EXPECT_EQ(outcomes, (std::vector<std::string>{"declined", "declined", "open", "open"}));
}

// Hello, scene and frames arrive; an input is applied at a frame's start; an
// oversized message is an error and the connection goes on; closing the
// tab lets go of the key it held.
TEST_F(ConsoleServer, AWebSocketRoundTrip) {
  std::vector<json> received;
  serveWhile([&](unsigned short port) {
    asio::io_context io;
    websocket::stream<beast::tcp_stream> socket(io);
    beast::get_lowest_layer(socket).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    socket.handshake("127.0.0.1", "/ws");
    const auto next = [&](const std::string& type) {
      for (;;) {
        beast::flat_buffer buffer;
        socket.read(buffer);
        received.push_back(json::parse(beast::buffers_to_string(buffer.data())));
        if (received.back()["type"] == type) return received.back();
      }
    };
    next("scene");
    next("frame");
    socket.write(asio::buffer(std::string(R"({"type":"key","key":"1","down":true})")));
    socket.write(asio::buffer(std::string(R"({"type":"type","text":")") + std::string(65 * 1024, 'x') + "\"}"));
    next("error");
    socket.write(asio::buffer(std::string(R"({"type":"pause"})")));
    while (!next("frame")["paused"]) {
    }
    socket.close(websocket::close_code::normal);
  });
  ASSERT_GE(received.size(), 4u);
  EXPECT_EQ(received[0]["type"], "hello");
  EXPECT_EQ(received[0]["role"], "control");
  EXPECT_EQ(received[1]["vessels"][1]["class"], "Tavrik");
  bool refused = false;
  for (const json& message : received)
    refused = refused || (message["type"] == "error" && message["message"] == "the message is larger than 64 KiB");
  EXPECT_TRUE(refused);
  // The key up for the closed tab waits, as every input does, for the next
  // frame that runs: the next controller's resume lets it run.
  console::ClientId next = 0;
  connect(next);
  session->receive(next, R"({"type":"resume"})");
  frames(1);
  const std::string recording = session->recording().scriptText();
  EXPECT_NE(recording.find(" key down 1\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find(" key up 1\n"), std::string::npos) << recording;
}

}  // namespace
