#include "recording.h"

#include <charconv>

#include "formatted.h"

namespace console {
namespace {

// Seventeen significant digits read back as the same double: the replay
// compares the frame's start with exactly the time the session had.
std::string exactTime(double seconds) { return host::formatted("%.17g", seconds); }

// The fewest digits that read back as the same double.
std::string shortestExact(double value) {
  char text[32];  // the longest a double's shortest form takes is 24 characters
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

Recording::Recording(std::string scenarioName, double dt)
    : header_("# Recorded by armsim serve on " + scenarioName + ". Replay with the same frame length:\n# armsim run " +
              scenarioName + " --dt " + exactTime(dt) + " --script THIS_FILE --until T\n") {}

int Recording::add(double time, const std::string& words) {
  if (!on_) return 0;
  lines_.push_back(exactTime(time) + " " + words);
  constexpr int kHeaderLines = 2;
  return static_cast<int>(lines_.size()) + kHeaderLines;
}

void Recording::addClockReading(double time, const char* verb, double reading) {
  add(time, std::string(verb) + " " + shortestExact(reading));
}

std::string Recording::scriptText() const {
  std::string text = header_;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

}  // namespace console
