#include "recording.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "formatted.h"

namespace console {
namespace {

// Seventeen significant digits read back as the same double: the replay
// compares the frame's start with exactly the time the session had.
std::string exactTime(double seconds) { return host::formatted("%.17g", seconds); }

std::runtime_error cannotWrite(const std::string& path, const std::string& reason) {
  return std::runtime_error(path + ": cannot write the recording: " + reason);
}

}  // namespace

Recording::Recording(std::string scenarioName, double dt, const std::string& path)
    : header_("# Recorded by armsim serve on " + scenarioName + ". Replay with the same frame length:\n# armsim run " +
              scenarioName + " --dt " + exactTime(dt) + " --script THIS_FILE --until T\n"),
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
  lines_.push_back(exactTime(time) + " " + words);
  append(lines_.back() + "\n");
  constexpr int kHeaderLines = 2;
  return static_cast<int>(lines_.size()) + kHeaderLines;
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
