// Numbers read from outside text (scenario lines, typed text) the way "%d"
// and "%lf" read them: leading white space skipped, the longest number taken,
// the text after it left for the next field. Unlike those conversions, a
// number beyond the range of its type is refused rather than undefined.
#pragma once

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace arm {

// An int at the start of `text`; on success `text` moves past it.
inline std::optional<int> readInt(const char*& text) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
  text = end;
  return static_cast<int>(value);
}

// A number at the start of `text`; on success `text` moves past it. "nan",
// "inf" and overflowing numbers are numbers to "%lf"; the caller decides
// whether such a value is acceptable.
inline std::optional<double> readNumber(const char*& text) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text) return std::nullopt;
  text = end;
  return value;
}

}  // namespace arm
