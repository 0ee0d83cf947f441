/*
 * Encodes an RGB picture as a PNG held in a string. Header, text and pixel data are each built as
 * plain bytes, then framed by the same chunk writer, in an order the format accepts: IHDR first,
 * IEND last. An empty picture, a keyword of bad length and a failed compression throw.
 */
#include "png.h"

#include <algorithm>
#include <stdexcept>

#include <zlib.h>

namespace host {
namespace {

void appendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers type and data. An empty IEND still
// takes 12 bytes: 4 each for length, type and checksum.
void appendChunk(std::string& out, const char (&type)[5], const std::string& data) {
  appendBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::string typed = type + data;
  out += typed;
  appendBigEndian(out, static_cast<uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

std::string header(const RgbImage& image) {
  std::string data;
  appendBigEndian(data, static_cast<uint32_t>(image.width));
  appendBigEndian(data, static_cast<uint32_t>(image.height));
  data += std::string{8, 2, 0, 0, 0};  // 8 bits a sample, RGB, deflate, no filter, not interlaced
  return data;
}

// Works byte by byte, so a two-byte UTF-8 character becomes two question marks. A zero byte is
// replaced too, which keeps the one after a tEXt keyword the only separator.
std::string printable(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) c = '?';
  }
  return out;
}

// Each row after a filter byte of 0 (none): the flat colours of a scene
// compress well without the other filters.
std::string compressedRows(const RgbImage& image) {
  const size_t rowBytes = 3 * static_cast<size_t>(image.width);
  std::string rows;
  // Two pixels by three rows: 6 bytes a row, 7 with the filter byte, 21 in all.
  rows.reserve((rowBytes + 1) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows += '\0';
    rows.append(reinterpret_cast<const char*>(image.pixel(0, y)), rowBytes);
  }
  // Holds the buffer's capacity going in and the compressed length coming out, hence the resize at
  // the end.
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                static_cast<uLong>(rows.size()), Z_BEST_SPEED) != Z_OK)
    throw std::runtime_error("PNG: compression failed");
  out.resize(size);
  return out;
}

}  // namespace

RgbImage::RgbImage(int width_, int height_, const uint8_t (&background)[3]) : width(width_), height(height_) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("RgbImage: empty picture");
  // Widened before multiplying, since the product of two ints could overflow.
  rgb.resize(3 * static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < rgb.size(); i += 3) std::copy(background, background + 3, &rgb[i]);
}

std::string encodePng(const RgbImage& image, const std::vector<std::pair<std::string, std::string>>& text) {
  std::string out = "\x89PNG\r\n\x1a\n";
  appendChunk(out, "IHDR", header(image));
  for (const auto& [keyword, value] : text) {
    if (keyword.empty() || keyword.size() > 79) throw std::invalid_argument("PNG: keyword of 1 to 79 characters");
    appendChunk(out, "tEXt", printable(keyword) + '\0' + printable(value));
  }
  appendChunk(out, "IDAT", compressedRows(image));
  appendChunk(out, "IEND", "");
  return out;
}

}  // namespace host
