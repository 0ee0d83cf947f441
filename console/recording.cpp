#include "recording.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace console {

std::string shortestText(double value) {
  char text[32];  // a double's shortest form takes at most 24 characters
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

namespace {

// The simulation sums its steps (33.95999999999971 after 1698 of 0.02 s);
// the frame's clock counts them (33.96), and the replay takes an action due
// within a nanosecond of a frame's start as due at it.
double frameClock(double time, double dt) {
  constexpr double kTimeTolerance = 1e-9;  // seconds, as the runner's
  const double counted = std::round(time / dt) * dt;
  return std::abs(counted - time) < kTimeTolerance / 2 ? counted : time;
}

std::runtime_error cannotWrite(const std::string& path, const std::string& reason) {
  return std::runtime_error(path + ": cannot write the recording: " + reason);
}

}  // namespace

Recording::Recording(std::string scenarioName, double dt, const std::string& path)
    : header_("# Recorded by armsim serve on " + scenarioName + ". Replay with the same frame length:\n# armsim run " +
              scenarioName + " --dt " + shortestText(dt) + " --script THIS_FILE --until T\n"),
      dt_(dt),
      path_(path) {
  if (path_.empty()) return;
  if (std::filesystem::is_directory(path_)) throw cannotWrite(path_, "it names a folder");
  file_ = std::fopen(path_.c_str(), "w");
  if (!file_) throw cannotWrite(path_, std::strerror(errno));
  append(header_);
  if (!failure_.empty()) throw cannotWrite(path_, failure_);
}

Recording::~Recording() {
  if (file_) std::fclose(file_);
}

int Recording::add(double time, const std::string& words) {
  if (!on_) return 0;
  lines_.push_back(shortestText(frameClock(time, dt_)) + " " + words);
  append(lines_.back() + "\n");
  constexpr int kHeaderLines = 2;
  return static_cast<int>(lines_.size()) + kHeaderLines;
}

void Recording::addClockReading(double time, const char* verb, double reading) {
  add(time, std::string(verb) + " " + shortestText(reading));
}

// Flushed at once: the line is in the file before the frame it was applied
// before has run.
void Recording::append(const std::string& text) {
  if (!file_ || !failure_.empty()) return;
  if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) failure_ = std::strerror(errno);
}

std::string Recording::scriptText() const {
  std::string text = header_;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

void Recording::close() {
  if (!file_) return;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed && failure_.empty()) failure_ = std::strerror(errno);
  if (!failure_.empty()) throw cannotWrite(path_, failure_);
}

}  // namespace console
