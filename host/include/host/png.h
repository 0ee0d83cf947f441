// PNG files of the pictures the host draws: 8-bit RGB pixels, and text
// entries (the picture's caption) a viewer shows beside it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct RgbImage {
  RgbImage(int width, int height, const uint8_t (&background)[3]);
  // The pixel's red, green and blue; x from the left, y from the top.
  uint8_t* pixel(int x, int y) { return &rgb[offset(x, y)]; }
  const uint8_t* pixel(int x, int y) const { return &rgb[offset(x, y)]; }
  size_t offset(int x, int y) const {
    return 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
  }

  int width, height;
  std::vector<uint8_t> rgb;  // rows top to bottom, each pixel red, green, blue
};

// The PNG file's bytes; each text entry is a keyword (1 to 79 printable
// characters) and its text, whose bytes outside printable ASCII become '?'.
std::string encodePng(const RgbImage& image, const std::vector<std::pair<std::string, std::string>>& text);

}  // namespace host
