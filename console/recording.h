// The session's recording: every operator input applied, as an armsim script
// whose replay applies each action before the same frame as the session did.
// With a file, the file is made when the session starts and each action is
// in it as soon as it is applied, so that a session killed or hung up on
// leaves every action it applied.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace console {

// A number in the fewest digits that read back as the same double: the
// recording's numbers replay exactly.
std::string shortestText(double value);

class Recording {
 public:
  // Creates the file `path` (or empties it) at once and writes the header;
  // throws std::runtime_error naming the file and the reason when it
  // cannot. An empty path: the recording is kept in memory only.
  Recording(std::string scenarioName, double dt, const std::string& path = {});
  ~Recording();
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  // Keeps the action `words` applied before the frame starting at `time`
  // and appends it to the file; returns its line in the script.
  int add(double time, const std::string& words);
  // Keeps the line `verb READING` (windowclock or windowtimers), which tells
  // the replay's windows the clock's reading before the frame starting at
  // `time`; the reading is written exactly, in the fewest digits.
  void addClockReading(double time, const char* verb, double reading);
  void setOn(bool on) { on_ = on; }
  bool on() const { return on_; }
  // The script: a header naming the scenario and the replay's command, then
  // one action a line.
  std::string scriptText() const;
  // Closes the file; throws std::runtime_error naming it and the reason if
  // it could not take every line.
  void close();

 private:
  void append(const std::string& text);

  std::string header_;
  std::vector<std::string> lines_;
  bool on_ = true;
  double dt_;  // seconds a frame
  std::string path_;
  std::FILE* file_ = nullptr;
  std::string failure_;  // why the file could not take a line
};

}  // namespace console
