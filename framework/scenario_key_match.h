// How the arms match the keys of scenario lines, as the simulator does:
// without regard to case, over exactly the key's length, so that a longer
// word that begins with a key counts as that key (LIGHTS is LIGHT).
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace arm {

inline bool startsWithIgnoreCase(std::string_view line, std::string_view prefix) {
  if (line.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), line.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace arm
