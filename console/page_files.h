// The page's files the server gives out: a fixed list, looked up by name,
// so that no path from a request ever reaches the file system.
#pragma once

#include <optional>
#include <string>

namespace console {

struct PageFile {
  const char* name;
  const char* contentType;
};

// The file a request's target names ("/" is index.html; a query is
// ignored), or nothing for a target not on the list.
std::optional<PageFile> pageFileFor(const std::string& target);

}  // namespace console
