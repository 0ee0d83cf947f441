/*
 * Turns text and colour components into strings that can stand in SVG markup.
 */
#include "svg.h"

#include <cstdio>

namespace host {

std::string xmlText(const std::string& text) {
  std::string out;
  // The byte is unsigned so that values from 0x80 up compare as large and become '?', one for each
  // byte.
  for (const unsigned char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += (c < 0x20 || c >= 0x7F) ? '?' : static_cast<char>(c);
    }
  }
  return out;
}

std::string svgColour(int red, int green, int blue) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", red & 0xFF, green & 0xFF, blue & 0xFF);
  return text;
}

}  // namespace host
