#include "page_files.h"

namespace console {
namespace {

constexpr PageFile kPageFiles[] = {
    {"index.html", "text/html; charset=utf-8"},
    {"console.js", "text/javascript; charset=utf-8"},
    {"console.css", "text/css; charset=utf-8"},
    {"three.module.js", "text/javascript; charset=utf-8"},
};

}  // namespace

std::optional<PageFile> pageFileFor(const std::string& target) {
  const std::string path = target.substr(0, target.find('?'));
  if (path == "/") return kPageFiles[0];
  for (const PageFile& file : kPageFiles)
    if (path == std::string("/") + file.name) return file;
  return std::nullopt;
}

}  // namespace console
