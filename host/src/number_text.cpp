#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace host {

std::string fixedPoint(double value, int decimals) {
  // The longest: a sign, every digit of the largest double, the point and the decimals.
  constexpr int kMostDecimals = 64;
  char text[2 + std::numeric_limits<double>::max_exponent10 + 1 + kMostDecimals];
  decimals = std::clamp(decimals, 0, kMostDecimals);
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, written.ptr);
}

}  // namespace host
