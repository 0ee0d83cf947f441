// The console over a real socket: the page's files by their fixed names
// only, and a WebSocket round trip with a Beast client.
#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "console_client.h"
#include "console_fixture.h"
#include "console_server.h"
#include "message_limits.h"
#include "text_files.h"

namespace {

using namespace console_test;
using nlohmann::json;

class ConsoleServer : public console_test::ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    options.port = 0;
    options.webFolder = dir + "/web";
  }

  // Serves in this thread while `client` runs in its own.
  template <class Client>
  void serveWhile(Client client) {
    test_support::writeFile(dir + "/web/index.html", "<html>console</html>");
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

  console::ServerOptions options;
};

TEST_F(ConsoleServer, ServesOnlyThePagesOwnFiles) {
  std::vector<std::pair<std::string, unsigned>> answers;
  serveWhile([&](unsigned short port) {
    for (const char* target : {"/", "/index.html?v=2", "/console.js", "/../web/index.html", "/etc/passwd", "/ws"}) {
      const auto response = httpGet(port, target);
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
    const std::string own = "http://" + localHost(port);
    for (const std::string& origin : {std::string("http://evil.example"), own + ".evil.example", std::string(), own})
      outcomes.push_back(openWebSocket(port, localHost(port), origin));
  });
  EXPECT_EQ(outcomes, (std::vector<std::string>{"declined", "declined", "open", "open"}));
}

// A site whose name has been made to resolve to this machine (DNS
// rebinding) sends its own name as the Host, and its page's Origin matches
// it: only names of this server, with its port, are answered.
TEST_F(ConsoleServer, OnlyRequestsNamingThisServerAreAnswered) {
  options.allowedHosts = {"Arm-Console.example"};
  struct Case {
    std::string host;  // PORT stands for the server's port
    unsigned status;
  };
  const Case cases[] = {
      {"127.0.0.1:PORT", 200},         {"localhost:PORT", 200},        {"LocalHost:PORT", 200},
      {"[::1]:PORT", 200},             {"10.1.2.3:PORT", 200},         {"arm-console.example:PORT", 200},
      {"attacker.example:PORT", 403},  {"127.0.0.1", 403},             {"localhost:1", 403},
      {"127.0.0.1:PORT:PORT", 403},    {"localhost.attacker.example:PORT", 403}, {"", 403},
      {"::1:PORT", 403},               {"[::1]", 403},
  };
  std::vector<std::string> outcomes, expected;
  serveWhile([&](unsigned short port) {
    for (const Case& c : cases) {
      std::string host = c.host;
      for (size_t at; (at = host.find("PORT")) != std::string::npos;) host.replace(at, 4, std::to_string(port));
      const auto response = httpGet(port, "/", host.empty() ? " " : host);
      outcomes.push_back(c.host + " " + std::to_string(response.result_int()));
      expected.push_back(c.host + " " + std::to_string(c.status));
      const std::string origin = "http://" + host;
      outcomes.push_back(c.host + " ws " + openWebSocket(port, host, origin));
      expected.push_back(c.host + " ws " + (c.status == 200 ? "open" : "declined"));
    }
  });
  EXPECT_EQ(outcomes, expected);
}

// With a token, neither the page nor the WebSocket answers a request that
// does not show it; the page shown the token in its address leaves it in a
// cookie for its files and its WebSocket.
TEST_F(ConsoleServer, ThePageAndTheWebSocketNeedTheToken) {
  const std::string token = "0123456789abcdef0123";
  options.accessToken = token;
  std::vector<std::string> outcomes;
  std::string setCookie;
  serveWhile([&](unsigned short port) {
    const std::string cookie = "armsim-token-" + std::to_string(port) + "=" + token;
    for (const std::string& target : {std::string("/"), "/?token=" + token.substr(1), "/?token=" + token + "0"})
      outcomes.push_back(target + " " + std::to_string(httpGet(port, target).result_int()));
    const auto page = httpGet(port, "/?token=" + token);
    outcomes.push_back("with the token " + std::to_string(page.result_int()));
    setCookie = std::string(page[http::field::set_cookie]);
    outcomes.push_back("with the cookie " + std::to_string(httpGet(port, "/index.html", {}, cookie).result_int()));
    const std::string own = "http://" + localHost(port);
    outcomes.push_back("ws " + openWebSocket(port, localHost(port), own));
    outcomes.push_back("ws, wrong token " + openWebSocket(port, localHost(port), own, "/ws?token=" + token + "0"));
    outcomes.push_back("ws, token " + openWebSocket(port, localHost(port), {}, "/ws?token=" + token));
    outcomes.push_back("ws, cookie " + openWebSocket(port, localHost(port), own, "/ws", cookie));
  });
  EXPECT_EQ(outcomes, (std::vector<std::string>{"/ 403", "/?token=" + token.substr(1) + " 403",
                                                "/?token=" + token + "0 403", "with the token 200",
                                                "with the cookie 200", "ws declined", "ws, wrong token declined",
                                                "ws, token open", "ws, cookie open"}));
  EXPECT_NE(setCookie.find("=" + token + ";"), std::string::npos) << setCookie;
  EXPECT_NE(setCookie.find("HttpOnly"), std::string::npos) << setCookie;
  EXPECT_NE(setCookie.find("SameSite=Strict"), std::string::npos) << setCookie;
}

// The server ends with pages connected: each is told so, and none of their
// connections outlives the server's context (AddressSanitizer watches).
TEST_F(ConsoleServer, EndingTheServerClosesEveryConnectionFirst) {
  std::vector<std::unique_ptr<ConsoleSocket>> pages;
  serveWhile([&](unsigned short port) {
    for (int i = 0; i < 2; ++i) {
      pages.push_back(std::make_unique<ConsoleSocket>(port));
      ASSERT_TRUE(pages.back()->nextOfType("frame"));
    }
    pages[0]->send(R"({"type":"key","key":"1","down":true})");
    ASSERT_TRUE(pages[0]->nextOfType("frame"));
  });
  for (const auto& page : pages) {
    page->saysDrawn = false;
    while (page->next(std::chrono::seconds(5))) {
    }
    EXPECT_EQ(page->closeReason(), "armsim serve has ended");
  }
}

// One client's flood of messages (nested 32,767 deep, larger than allowed,
// random text, and rate changes among them) is taken in a frame's share at
// a time, so that no frame waits for it: each frame a watcher sees has at
// most that share of the flood's rate changes applied since the one before.
TEST_F(ConsoleServer, AFloodOfMessagesIsTakenInAFramesShareAtATime) {
  constexpr int kRates = 300;
  const auto rateIndex = [](double rate) { return static_cast<int>(std::lround((rate - 1) * 1000)); };
  std::vector<std::pair<double, int>> seen;  // each frame's time and rate index
  serveWhile([&](unsigned short port) {
    ConsoleSocket flood(port);
    ConsoleSocket watcher(port);
    std::mt19937 random(7);
    const std::string junk[] = {std::string(32767, '[') + std::string(32767, ']'),
                                R"({"type":"type","text":")" + std::string(65 * 1024, 'x') + "\"}"};
    for (int i = 1; i <= kRates; ++i) {
      std::string noise(200, ' ');
      for (char& c : noise) c = static_cast<char>(' ' + random() % 95);
      flood.send(i % 10 == 0 ? junk[i / 10 % 2] : noise);
      flood.send(R"({"type":"rate","rate":)" + std::to_string(1 + i / 1000.0) + "}");
    }
    // A frame carries the rate where it changed since the frame before.
    double rate = 1;
    for (int last = 0; last < kRates;) {
      const std::optional<json> frame = watcher.nextOfType("frame");
      ASSERT_TRUE(frame);
      rate = frame->value("rate", rate);
      last = rateIndex(rate);
      seen.push_back({(*frame)["t"], last});
    }
  });
  ASSERT_GE(seen.size(), 2u);
  for (size_t i = 1; i < seen.size(); ++i) {
    const double frames = std::round((seen[i].first - seen[i - 1].first) / kDt);
    EXPECT_LE(seen[i].second - seen[i - 1].second, frames * console::kMessagesPerFrame / 2 + 1)
        << "from t = " << seen[i - 1].first << " to " << seen[i].first;
  }
}

// A page that sends but does not read is answered with an error for each
// message; what waits for it is capped, and past the cap it is closed (the
// watcher takes over at once) with the reason, which it reads once it
// reads again.
TEST_F(ConsoleServer, APageThatDoesNotReadIsClosedOnceTooMuchWaitsForIt) {
  std::string reason;
  int sent = 0, errors = 0;
  bool tookOver = false;
  serveWhile([&](unsigned short port) {
    ConsoleSocket page(port);
    ConsoleSocket watcher(port);
    // Each is answered with an error that quotes its type.
    sent = page.sendRepeatedly(R"({"type":")" + std::string(100, 'f') + "\"}", 10000, std::chrono::seconds(1));
    const std::optional<json> role = watcher.nextOfType("role");
    tookOver = role && (*role)["role"] == "control";
    while (const std::optional<json> message = page.next(std::chrono::seconds(10)))
      errors += (*message)["type"] == "error";
    reason = page.closeReason();
  });
  EXPECT_TRUE(tookOver);
  EXPECT_EQ(reason, "the page did not read what the server sent it");
  EXPECT_LT(errors, sent);
}

// A page on a slow link (125,000 bytes a second) that says which frame it
// drew: what is on its way stays small, so the frames it reads stay live
// and its input acts at once, where the link's buffers would otherwise hold
// seconds of frames.
TEST_F(ConsoleServer, ASlowLinkShowsAViewOnlyALittleLate) {
  constexpr double kBytesPerSecond = 125000;
  constexpr auto kReading = std::chrono::seconds(12);
  double oldest = 0, pauseTook = -1;
  serveWhile([&](unsigned short port) {
    ConsoleSocket page(port);
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    double bytes = 0, firstFrameTime = -1, pauseSent = -1;
    while (std::chrono::steady_clock::now() - start < kReading || pauseTook < 0) {
      const std::optional<json> message = page.next();
      ASSERT_TRUE(message);
      bytes += static_cast<double>(message->dump().size());
      std::this_thread::sleep_until(start + std::chrono::duration<double>(bytes / kBytesPerSecond));
      if ((*message)["type"] != "frame") continue;
      // The simulation runs in real time: its clock now is the first
      // frame's plus the time since.
      if (firstFrameTime < 0) firstFrameTime = (*message)["t"].get<double>() - since();
      if (since() > 3 && pauseSent < 0)
        oldest = std::max(oldest, firstFrameTime + since() - (*message)["t"].get<double>());
      if (pauseSent < 0 && since() > 6) {
        page.send(R"({"type":"pause"})");
        pauseSent = since();
      }
      if (pauseSent >= 0 && pauseTook < 0 && message->value("paused", false)) pauseTook = since() - pauseSent;
    }
  });
  EXPECT_LE(oldest, 0.5) << "seconds the frames were old";
  EXPECT_GE(pauseTook, 0);
  EXPECT_LE(pauseTook, 0.5) << "seconds until the pause showed";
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
    socket.handshake(localHost(port), "/ws");
    const auto next = [&](const std::string& type) {
      for (;;) {
        beast::flat_buffer buffer;
        socket.read(buffer);
        received.push_back(json::parse(beast::buffers_to_string(buffer.data())));
        if (received.back()["type"] == "frame")
          socket.write(asio::buffer(R"({"type":"drawn","seq":)" + received.back()["seq"].dump() + "}"));
        if (received.back()["type"] == type) return received.back();
      }
    };
    next("scene");
    next("frame");
    socket.write(asio::buffer(std::string(R"({"type":"key","key":"1","down":true})")));
    socket.write(asio::buffer(std::string(R"({"type":"type","text":")") + std::string(65 * 1024, 'x') + "\"}"));
    next("error");
    socket.write(asio::buffer(std::string(R"({"type":"pause"})")));
    // A frame carries "paused" where it changed: the first paused one does.
    while (!next("frame").value("paused", false)) {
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
