#include "number_text.h"

#include <cstdio>

namespace host {

std::string formatNumber(const char* format, double value) {
  std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, format, value)), '\0');
  std::snprintf(text.data(), text.size() + 1, format, value);
  return text;
}

}  // namespace host
