// The session's recording: every operator input applied, as an armsim script
// whose replay applies each action before the same frame as the session did.
#pragma once

#include <string>
#include <vector>

namespace console {

class Recording {
 public:
  Recording(std::string scenarioName, double dt);
  // Keeps the action `words` applied before the frame starting at `time`;
  // returns its line in the script.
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

 private:
  std::string header_;
  std::vector<std::string> lines_;
  bool on_ = true;
};

}  // namespace console
