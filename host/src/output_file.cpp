#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "text_reader.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// As many links as the system follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;
// Names tried for the fresh file before giving up: each is taken only by
// chance, so more than a few mean something else is wrong.
constexpr int kFreshNameTries = 100;
constexpr const char* kNamesAFolder = "it names a folder";

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
  throw std::runtime_error(path + ": cannot write the file: " + reason);
}

[[noreturn]] void failWithError(const std::string& path, int error) { fail(path, std::strerror(error)); }

bool namesFolder(const fs::path& path) {
  const fs::path name = path.filename();
  return name.empty() || name == "." || name == "..";
}

// The file the path names at the end of any symbolic links; it need not
// exist yet.
fs::path followLinks(const std::string& path) {
  fs::path file = path;
  for (int links = 0;; ++links) {
    struct stat info;
    if (lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
    if (links == kMaxLinks) failWithError(path, ELOOP);
    std::error_code error;
    const fs::path target = fs::read_symlink(file, error);
    if (error) fail(path, error.message());
    file = file.parent_path() / target;  // an absolute target replaces the folder
  }
}

// An open file written whole and closed, each step checked; errors name
// the path the operator gave.
class OutputDescriptor {
 public:
  OutputDescriptor(int fd, const std::string& path) : fd_(fd), path_(path) {
    if (fd_ < 0) failWithError(path_, errno);
  }
  ~OutputDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  OutputDescriptor(const OutputDescriptor&) = delete;
  OutputDescriptor& operator=(const OutputDescriptor&) = delete;

  int fd() const { return fd_; }

  void writeAll(const std::string& text) {
    for (size_t done = 0; done < text.size();) {
      const ssize_t written = ::write(fd_, text.data() + done, text.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) failWithError(path_, errno);
      done += static_cast<size_t>(written);
    }
  }

  void sync() {
    if (fsync(fd_) != 0) failWithError(path_, errno);
  }

  void close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) failWithError(path_, errno);
  }

 private:
  int fd_;
  std::string path_;
};

// Opens a file of a fresh name in the folder, created exclusively so that
// no file or link already there is touched; -1 with errno when it cannot.
int openFreshFile(const fs::path& folder, std::string& name) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
  for (int tries = 0; tries < kFreshNameTries; ++tries) {
    std::string leaf = ".armsim-";
    for (int i = 0; i < 6; ++i) leaf += kLetters[letter(random)];
    name = (folder / leaf).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The fresh file beside the target; removed unless renamed over it.
class FreshFile {
 public:
  FreshFile(const fs::path& folder, const std::string& path) : file_(openFreshFile(folder, name_), path) {}
  ~FreshFile() {
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  FreshFile(const FreshFile&) = delete;
  FreshFile& operator=(const FreshFile&) = delete;

  OutputDescriptor& file() { return file_; }

  void renameTo(const fs::path& target, const std::string& path) {
    if (std::rename(name_.c_str(), target.c_str()) != 0) failWithError(path, errno);
    name_.clear();
  }

 private:
  std::string name_;  // before file_, which opens it
  OutputDescriptor file_;
};

// A device or a pipe (/dev/stdout) cannot be replaced: it takes the text
// as it is.
void writeInPlace(const fs::path& file, const std::string& text, const std::string& path) {
  OutputDescriptor out(::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC), path);
  out.writeAll(text);
  out.close();
}

}  // namespace

void writeOutputFile(const std::string& path, const std::string& text) {
  if (namesFolder(path)) fail(path, kNamesAFolder);
  const fs::path file = followLinks(path);
  struct stat existing;
  const bool exists = ::stat(file.c_str(), &existing) == 0;
  if (namesFolder(file) || (exists && S_ISDIR(existing.st_mode))) fail(path, kNamesAFolder);
  if (exists && !S_ISREG(existing.st_mode)) return writeInPlace(file, text, path);

  FreshFile fresh(file.has_parent_path() ? file.parent_path() : fs::path("."), path);
  if (exists && fchmod(fresh.file().fd(), existing.st_mode & 07777) != 0) failWithError(path, errno);
  fresh.file().writeAll(text);
  fresh.file().sync();
  fresh.file().close();
  fresh.renameTo(file, path);
}

bool hasExtension(const std::string& path, const std::string& extension) {
  return path.size() > extension.size() && equalsIgnoreCase(path.substr(path.size() - extension.size()), extension);
}

}  // namespace host
