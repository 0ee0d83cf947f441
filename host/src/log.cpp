/*
 * Keeps timed log lines in memory and, while a file is open, writes each one there as it arrives.
 * A file failure does not interrupt write: it is stored, the file is given up, and attachFile or
 * close throws it later. StatusLine is separate: it holds a fixed text buffer and tells when its
 * content has changed.
 */
#include "log.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "formatted.h"

namespace host {

std::string formatLogLine(const LogLine& line) { return formatted("%010.3f", line.time) + ": " + line.text; }

void Log::open(const std::string& path, const std::string& runName) {
  openFile(path);
  write(runName);
}

void Log::write(const std::string& line) {
  // While paused, a line reaches neither memory nor the file, but warn and note still print it.
  if (paused_) return;
  lines_.push_back({clock_(), line});
  writeToFile(lines_.back());
  // Trims in blocks rather than line by line: with kept_ at 100, the 200th line removes the oldest
  // 100. A kept_ of 0 never trims.
  if (kept_ && lines_.size() >= 2 * kept_) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(kept_));
    dropped_ += kept_;
  }
}

void Log::warn(const std::string& line) {
  write(line);
  if (beforeShown_) beforeShown_();
  std::fprintf(stderr, "warning: %s\n", line.c_str());
  ++warnings_;
}

void Log::note(const std::string& line) {
  write(line);
  if (beforeShown_) beforeShown_();
  std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::attachFile(const std::string& path) {
  openFile(path);
  // Catches the new file up from memory, so lines already trimmed are absent from it.
  for (const LogLine& line : lines_) writeToFile(line);
  throwIfFailed();
}

void Log::close() {
  if (file_ && std::fclose(file_) != 0) failure_ = std::strerror(errno);
  file_ = nullptr;
  throwIfFailed();
}

Log::~Log() { closeFile(); }

void Log::openFile(const std::string& path) {
  closeFile();
  path_ = path;
  failure_.clear();
  if (path.empty()) return;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) keepFailure();
}

// Flushed line by line: the file is whole up to a crash, and a full disk
// shows at the line it stops.
void Log::writeToFile(const LogLine& line) {
  if (file_ && (std::fprintf(file_, "%s\n", formatLogLine(line).c_str()) < 0 || std::fflush(file_) != 0)) keepFailure();
}

void Log::keepFailure() {
  // errno is read before closeFile, whose fclose could overwrite it.
  failure_ = std::strerror(errno);
  closeFile();
}

void Log::throwIfFailed() const {
  if (!failure_.empty()) throw std::runtime_error(path_ + ": cannot write the log: " + failure_);
}

// For a file given up on: its failure, if any, is already kept.
void Log::closeFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

// The bounded length copes with a buffer filled to the end without a NUL.
std::string StatusLine::text() const { return std::string(buffer_, strnlen(buffer_, kSize)); }

bool StatusLine::takeChange() {
  std::string now = text();
  if (now == shown_) return false;
  shown_ = std::move(now);
  return true;
}

void StatusLine::clear() {
  std::memset(buffer_, 0, kSize);
  shown_.clear();
}

}  // namespace host
