#include "text_reader.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

std::string readFileBytes(const std::string& path) {
  // A folder opens as a stream that reads as empty, so it would pass for
  // an empty file.
  std::error_code unknown;
  if (std::filesystem::is_directory(path, unknown)) throw InputError(path, "a folder, not a file: cannot be read");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError(path, "cannot open the file");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw InputError(path, "cannot read the file");
  return bytes.str();
}

std::vector<std::string> splitLines(const std::string& path, const std::string& content) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    size_t length = end - start;
    if (length > 0 && content[end - 1] == '\r') --length;
    lines.push_back(content.substr(start, length));
    // Lines reach the modules as C strings, which would end at the byte.
    if (lines.back().find('\0') != std::string::npos)
      throw InputError(path, static_cast<int>(lines.size()), "a NUL byte in the line");
    start = end + 1;
  }
  return lines;
}

// Editors on the simulator's platform start text files with a UTF-8
// byte-order mark; it is no part of the first line.
std::vector<std::string> readLines(const std::string& path) {
  static const std::string kByteOrderMark = "\xEF\xBB\xBF";
  std::string content = readFileBytes(path);
  if (content.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) content.erase(0, kByteOrderMark.size());
  return splitLines(path, content);
}

std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  words.reserve(4);  // most lines are a key and up to three values: one allocation
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
    if (j > i) words.push_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

bool parseNumber(const std::string& word, double& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(word.c_str(), &end);
  if (*end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool parseInt(const std::string& word, long long& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(word.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return false;
  value = v;
  return true;
}

static char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string lowerCase(std::string text) {
  for (char& c : text) c = lower(c);
  return text;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool startsWithIgnoreCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace host
