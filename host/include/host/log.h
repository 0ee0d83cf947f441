// The host log (one line per oapiWriteLog) and the status line.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace host {

struct LogLine {
  double time;  // the simulation time it was written at, in seconds
  std::string text;
};

// The line as the simulator's own log writes it: "000012.340: text", the
// time zero-padded to six digits before the point.
std::string formatLogLine(const LogLine& line);

class Log {
 public:
  // Every line is stamped with the time `clock` gives when it is written.
  explicit Log(std::function<double()> clock) : clock_(std::move(clock)) {}
  // Opens the log file (truncating it) and writes the line naming the run.
  // A file that cannot be opened is a failure close() reports.
  void open(const std::string& path, const std::string& runName);
  // Keeps the line and writes it to the file. A line the file cannot take
  // is a failure close() reports; the run goes on, and the file takes no
  // more lines.
  void write(const std::string& line);
  // A warning for the operator: the line is logged and shown on standard
  // error as "warning: LINE", and counted.
  void warn(const std::string& line);
  // A line for the operator that is no warning: logged and shown on
  // standard error as it is, beside the warnings it follows up.
  void note(const std::string& line);
  int warnings() const { return warnings_; }
  // Runs before each warning or note is shown, so that output held back (a
  // digest of status updates) comes first.
  void beforeShown(std::function<void()> hook) { beforeShown_ = std::move(hook); }
  // Opens (truncating) the log file now and writes the lines logged so far
  // into it. A run that opened its log with an empty path calls this once
  // its inputs have loaded, so that malformed input leaves no log file
  // behind. Throws std::runtime_error naming the file and the reason when
  // it cannot be written.
  void attachFile(const std::string& path);
  // Closes the file; throws std::runtime_error naming the file and the
  // reason if it could not take every line. Lines logged later are kept in
  // lines() only.
  void close();
  const std::vector<LogLine>& lines() const { return lines_; }
  // From now on lines() keeps at least the last `count` lines, and at most
  // twice as many, for a run that goes on for days (the file has them all).
  void keepInMemory(size_t count) { kept_ = count; }
  // How many lines were written before lines()'s first.
  size_t dropped() const { return dropped_; }

  // While one lives, the log takes no lines: what the modules log while
  // the host writes a scenario's text for anything but a save to a file.
  class Pause {
   public:
    explicit Pause(const Log& log) : log_(log) { ++log_.paused_; }
    ~Pause() { --log_.paused_; }
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

   private:
    const Log& log_;
  };
  const std::string& path() const { return path_; }
  ~Log();

 private:
  void openFile(const std::string& path);
  void writeToFile(const LogLine& line);
  void keepFailure();
  void throwIfFailed() const;
  void closeFile();

  std::function<double()> clock_;
  std::function<void()> beforeShown_;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string failure_;  // why the file could not be written; empty while it can
  std::vector<LogLine> lines_;
  int warnings_ = 0;
  size_t kept_ = 0;  // 0: every line
  size_t dropped_ = 0;
  mutable int paused_ = 0;
};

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
