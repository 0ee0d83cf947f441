// Text made by a printf format, whole however long the values make it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace host {

template <class... Values>
std::string formatted(const char* format, Values... values) {
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, values...)), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

}  // namespace host
