// The host log (one line per oapiWriteLog) and the status line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace host {

class Log {
 public:
  // Opens the log file (truncating it) and writes the line naming the run.
  void open(const std::string& path, const std::string& runName);
  void write(const std::string& line);
  // Opens (truncating) the log file now and writes the lines logged so far
  // into it; false if it cannot be opened. A run that opened its log with an
  // empty path calls this once its inputs have loaded, so that malformed
  // input leaves no log file behind.
  bool attachFile(const std::string& path);
  const std::vector<std::string>& lines() const { return lines_; }
  const std::string& path() const { return path_; }
  ~Log();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::vector<std::string> lines_;
};

inline bool Log::attachFile(const std::string& path) {
  if (file_) std::fclose(file_);
  path_ = path;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  for (const std::string& line : lines_) std::fprintf(file_, "%s\n", line.c_str());
  std::fflush(file_);
  return true;
}

// The one-line status area: a 256-character buffer modules write into. The
// host prints it with the simulation time whenever its text changes.
class StatusLine {
 public:
  static constexpr int kSize = 256;
  char* buffer() { return buffer_; }
  std::string text() const;
  // True once per change of the text since the last call.
  bool takeChange();
  void clear();

 private:
  char buffer_[kSize] = {};
  std::string shown_;
};

}  // namespace host
