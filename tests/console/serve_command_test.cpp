// armsim serve as its operator starts it: the address it prints, and what
// it leaves when it ends.
#include <signal.h>

#include "console_client.h"
#include "console_fixture.h"
#include "serve_process.h"
#include "text_files.h"

namespace {

using namespace console_test;
using test_support::readFile;

class ServeCommand : public ConsoleFixture {
 protected:
  // `serve` on the example scenario with a page of its own, recording and
  // logging into the test's folder.
  std::vector<std::string> serveArguments(std::vector<std::string> more = {}) {
    test_support::writeFile(dir + "/web/index.html", "<html>console</html>");
    std::vector<std::string> arguments = {"TavrikStation", "--root", ARM_DATA_ROOT, "--port", "0", "--no-sound",
                                          "--web", dir + "/web", "--record", dir + "/recording.txt",
                                          "--log", dir + "/serve.log"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }
};

// The address is printed as soon as the server listens (a program reading
// the output sees it while the server runs), with a token no one else
// learns: neither the log nor the recording has it.
TEST_F(ServeCommand, PrintsTheAddressWithItsTokenAndKeepsTheTokenToItself) {
  ServeProcess serve(serveArguments(), dir);
  const std::string address = serve.address();
  const size_t query = address.find("/?token=");
  ASSERT_NE(query, std::string::npos) << serve.output();
  const std::string token = address.substr(query + 8);
  EXPECT_EQ(token.size(), 64u) << address;
  EXPECT_EQ(httpGet(serve.port(), "/").result_int(), 403u);
  EXPECT_EQ(httpGet(serve.port(), "/?token=" + token).result_int(), 200u);
  {
    ConsoleSocket page(serve.port(), "/ws?token=" + token);
    ASSERT_TRUE(page.nextOfType("frame"));
    page.send(R"({"type":"key","key":"S","down":true})");
    page.send(R"({"type":"key","key":"S","down":false})");
    // A frame may go out before the server has read the keys; each input is
    // in the recording once applied.
    for (int frame = 0; frame < 500 && readFile(dir + "/recording.txt").find("key up S") == std::string::npos; ++frame)
      ASSERT_TRUE(page.nextOfType("frame"));
  }
  serve.signal(SIGINT);
  ASSERT_EQ(serve.wait(), 0) << serve.output();
  EXPECT_NE(readFile(dir + "/recording.txt").find("key up S"), std::string::npos);
  for (const char* file : {"/recording.txt", "/serve.log"})
    EXPECT_EQ(readFile(dir + file).find(token), std::string::npos) << file;
}

TEST_F(ServeCommand, TakesItsTokenFromAFileOrNoneWhenToldSo) {
  test_support::writeFile(dir + "/token.txt", "my-own-token-0123456789\n");
  {
    ServeProcess serve(serveArguments({"--token-file", dir + "/token.txt"}), dir);
    EXPECT_NE(serve.address().find("/?token=my-own-token-0123456789"), std::string::npos) << serve.output();
  }
  {
    ServeProcess serve(serveArguments({"--no-token"}), dir);
    EXPECT_EQ(serve.address().find("token"), std::string::npos) << serve.output();
    EXPECT_EQ(httpGet(serve.port(), "/").result_int(), 200u);
  }
  test_support::writeFile(dir + "/token.txt", "too short\n");
  ServeProcess refused(serveArguments({"--token-file", dir + "/token.txt"}), dir);
  EXPECT_EQ(refused.wait(), 2);
  EXPECT_NE(refused.output().find(dir + "/token.txt:1: an access token is"), std::string::npos) << refused.output();
}

// Under a limit of 64 open files, 100 connections that send nothing take
// every descriptor the server may use: the oldest idle ones are closed to
// make room, the acceptor waits instead of spinning, and the frames go on.
TEST_F(ServeCommand, OutOfDescriptorsTheFramesGoOn) {
  ServeProcess serve(serveArguments({"--no-token"}), dir, {"prlimit", "--nofile=64"});
  const unsigned short port = serve.port();
  ASSERT_NE(port, 0) << serve.output();
  ConsoleSocket watcher(port);
  asio::io_context io;
  std::vector<tcp::socket> silent;
  for (int i = 0; i < 100; ++i) {
    silent.emplace_back(io);
    silent.back().connect(serverAt(port));
  }
  for (int frame = 0; frame < 25; ++frame) ASSERT_TRUE(watcher.nextOfType("frame")) << "frame " << frame;
  ConsoleSocket latecomer(port);
  EXPECT_TRUE(latecomer.nextOfType("frame"));
  serve.signal(SIGINT);
  EXPECT_EQ(serve.wait(), 0) << serve.output();
}

// The recording is on disk from the start, each input in it once applied:
// a server killed or hung up on leaves every input it applied.
TEST_F(ServeCommand, KilledOrHungUpItLeavesEveryInputItApplied) {
  for (const int signal : {SIGKILL, SIGHUP}) {
    ServeProcess serve(serveArguments({"--no-token"}), dir);
    ASSERT_NE(serve.port(), 0) << serve.output();
    {
      ConsoleSocket page(serve.port());
      ASSERT_TRUE(page.nextOfType("frame"));
      page.send(R"({"type":"key","key":"S","down":true})");
      page.send(R"({"type":"key","key":"S","down":false})");
      // The download is answered as it comes in, which may be before the
      // frame that applies the last key; the frame after the answer comes
      // once that frame has run.
      page.send(R"({"type":"download"})");
      ASSERT_TRUE(page.nextOfType("download"));
      ASSERT_TRUE(page.nextOfType("frame"));
      serve.signal(signal);
    }
    EXPECT_EQ(serve.wait(), signal == SIGKILL ? 128 + SIGKILL : 0) << serve.output();
    const std::string recording = readFile(dir + "/recording.txt");
    EXPECT_EQ(recording.rfind("# Recorded by armsim serve on TavrikStation.", 0), 0u) << recording;
    EXPECT_NE(recording.find(" key down S\n"), std::string::npos) << signal << ":\n" << recording;
    EXPECT_NE(recording.find(" key up S\n"), std::string::npos) << signal << ":\n" << recording;
  }
}

// A recording that cannot be written is refused before anything is served.
TEST_F(ServeCommand, ARecordingThatCannotBeWrittenIsRefusedAtOnce) {
  std::vector<std::string> arguments = serveArguments();
  for (const std::string& path : {dir + "/no/such/folder/recording.txt", dir}) {
    arguments[std::find(arguments.begin(), arguments.end(), "--record") - arguments.begin() + 1] = path;
    ServeProcess serve(arguments, dir);
    EXPECT_EQ(serve.wait(), 1);
    EXPECT_NE(serve.output().find(path + ": cannot write the recording: "), std::string::npos) << serve.output();
    EXPECT_EQ(serve.output().find("http://"), std::string::npos) << serve.output();
  }
}

}  // namespace
