/*
 * Spawns the command with its output and error joined in one pipe, and gathers what arrives in
 * output_. No thread reads the pipe: text moves only while address(), port(), wait() or output()
 * runs, each through readSome(). A non-negative status_ marks a child that wait() has already
 * reaped, and both wait() and the destructor go by it.
 */
#include "serve_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace console_test {
namespace {

constexpr auto kPatience = std::chrono::seconds(30);

}  // namespace

ServeProcess::ServeProcess(const std::vector<std::string>& arguments, const std::string& folder,
                           const std::vector<std::string>& launcher) {
  std::vector<std::string> words = launcher;
  words.push_back(ARMSIM_PATH);
  words.push_back("serve");
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must stay unchanged until the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or read() would never report the end of the
  // output after the child exits.
  close(ends[1]);
  pipe_ = ends[0];
  if (failed) throw std::runtime_error("cannot start " + words[0]);
}

ServeProcess::~ServeProcess() {
  // Once wait() has reaped the child its pid may belong to another process, so only an unreaped
  // one is killed.
  if (status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(pipe_);
}

ServeProcess::Read ServeProcess::readSome(int milliseconds) {
  pollfd ready{pipe_, POLLIN, 0};
  if (poll(&ready, 1, milliseconds) <= 0) return Read::NothingYet;
  char buffer[4096];
  const ssize_t got = read(pipe_, buffer, sizeof buffer);
  if (got <= 0) return Read::Ended;
  output_.append(buffer, static_cast<size_t>(got));
  return Read::Some;
}

std::string ServeProcess::address() {
  static const std::regex printed(R"(http://[^ ]+:[0-9]+/\S*)");
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  std::smatch found;
  while (!std::regex_search(output_, found, printed))
    if (std::chrono::steady_clock::now() > deadline || readSome(100) == Read::Ended) return {};
  return found.str();
}

unsigned short ServeProcess::port() {
  const std::string text = address();
  const size_t colon = text.rfind(':');
  return static_cast<unsigned short>(colon == std::string::npos ? 0 : std::stoi(text.substr(colon + 1)));
}

void ServeProcess::signal(int number) { kill(pid_, number); }

int ServeProcess::wait() {
  if (status_ >= 0) return status_;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    // Reading while waiting keeps the pipe from filling up, which would block the child in a write
    // and keep it from exiting.
    readSome(50);
  }
  // Collects what was still in the pipe at exit, stopping at its end or after a second of silence.
  while (readSome(1000) == Read::Some) {
  }
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return status_;
}

const std::string& ServeProcess::output() {
  readSome(0);
  return output_;
}

}  // namespace console_test
