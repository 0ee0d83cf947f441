// armsim serve as a child process: its address read from its output, then
// signals and its exit status.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace console_test {

class ServeProcess {
 public:
  // Runs `launcher... ARMSIM serve arguments...` in `folder` (a launcher
  // such as `prlimit --nofile=64` may come first), its standard output and
  // error into one pipe.
  ServeProcess(const std::vector<std::string>& arguments, const std::string& folder,
               const std::vector<std::string>& launcher = {});
  ~ServeProcess();

  // The page's address as the server printed it (the access token with
  // it); empty if it ended or printed none within 30 s.
  std::string address();
  unsigned short port();
  void signal(int number);
  // The exit status, or 128 + the signal that ended it; -1 if it has not
  // ended within 30 s.
  int wait();
  // Everything it printed so far.
  const std::string& output();

 private:
  enum class Read { Some, NothingYet, Ended };
  // Reads what is there, waiting up to `milliseconds` for it.
  Read readSome(int milliseconds);

  pid_t pid_ = -1;
  int pipe_ = -1;
  std::string output_;
  int status_ = -1;
};

}  // namespace console_test
