/*
 * Compares a request's path with each name on the fixed list and returns the list's own string,
 * never the request's.
 */
#include "page_files.h"

#include "page_file_names.h"

namespace console {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The page is made of HTML, CSS and JavaScript only.
const char* contentTypeOf(const std::string& name) {
  if (endsWith(name, ".html")) return "text/html; charset=utf-8";
  if (endsWith(name, ".css")) return "text/css; charset=utf-8";
  return "text/javascript; charset=utf-8";
}

PageFile pageFile(const char* name) { return {name, contentTypeOf(name)}; }

}  // namespace

std::optional<PageFile> pageFileFor(const std::string& target) {
  // Without a `?`, find gives npos and substr keeps the whole target.
  const std::string path = target.substr(0, target.find('?'));
  // The list's first entry answers `/`, so its order matters.
  if (path == "/") return pageFile(kPageFileNames[0]);
  for (const char* file : kPageFileNames)
    if (path == std::string("/") + file) return pageFile(file);
  return std::nullopt;
}

}  // namespace console
