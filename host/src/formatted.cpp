/*
 * Builds a string from a printf-style format, measuring while it writes and repeating only for
 * long texts.
 */
#include "formatted.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>

namespace host {

// Most texts fit the first buffer and are formatted once.
std::string formatted(const char* format, ...) {
  va_list values;
  va_start(values, format);
  // The first pass uses up values, so a second needs its own copy.
  va_list again;
  va_copy(again, values);
  char first[128];
  const int length = std::vsnprintf(first, sizeof first, format, values);
  va_end(values);
  std::string text;
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof first) {
    text.assign(first, static_cast<std::size_t>(length));
  } else if (length > 0) {
    // From 128 characters on; a negative length leaves the text empty.
    text.resize(static_cast<std::size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, format, again);
  }
  va_end(again);
  return text;
}

}  // namespace host
