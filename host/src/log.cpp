#include "log.h"

#include <cstring>

namespace host {

void Log::open(const std::string& path, const std::string& runName) {
  if (file_) std::fclose(file_);
  path_ = path;
  file_ = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  write(runName);
}

void Log::write(const std::string& line) {
  lines_.push_back(line);
  if (file_) {
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }
}

Log::~Log() {
  if (file_) std::fclose(file_);
}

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
