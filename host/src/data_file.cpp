#include "data_file.h"

#include <filesystem>
#include <vector>

#include "text_reader.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The parts of a name between its separators; nothing for a name that
// could reach outside the folder it is looked up in.
std::optional<std::vector<std::string>> nameParts(const std::string& name) {
  std::vector<std::string> parts{""};
  for (const char c : name) {
    if (c == '\\' || c == '/')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  for (const std::string& part : parts)
    if (part.empty() || part == "." || part == "..") return std::nullopt;
  return parts;
}

// The entry of `dir` called `part`, the exact name first, else the first
// one that differs only in case.
std::optional<fs::path> findEntry(const fs::path& dir, const std::string& part, bool folder) {
  std::error_code error;
  const auto isWanted = [folder, &error](const fs::path& path) {
    return folder ? fs::is_directory(path, error) : fs::is_regular_file(path, error);
  };
  if (isWanted(dir / part)) return dir / part;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error))
    if (equalsIgnoreCase(entry.path().filename().string(), part) && isWanted(entry.path())) return entry.path();
  return std::nullopt;
}

}  // namespace

std::optional<std::string> findDataFile(const std::string& dir, const std::string& name,
                                        const std::string& extension) {
  const std::optional<std::vector<std::string>> parts = nameParts(name);
  if (!parts) return std::nullopt;
  std::optional<fs::path> path = fs::path(dir);
  for (size_t i = 0; path && i < parts->size(); ++i) {
    const bool last = i + 1 == parts->size();
    path = findEntry(*path, last ? (*parts)[i] + extension : (*parts)[i], !last);
  }
  if (!path) return std::nullopt;
  return path->string();
}

}  // namespace host
