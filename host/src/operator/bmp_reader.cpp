/*
 * Decodes an uncompressed 24-bit BMP held in memory into RGB rows from the top down. The headers
 * and then the size of the pixel area are checked first, so the copying loop can index the bytes
 * without further tests. Input it cannot read ends in an InputError that names the path.
 */
#include "bmp_reader.h"

#include <cstdint>
#include <cstdlib>

namespace host {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;  // the oldest header that has the fields below

// The caller keeps at + size within bytes. The cast to unsigned char stops a byte of 0x80 or more
// from sign-extending over the bytes already gathered.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int k = size - 1; k >= 0; --k)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  return value;
}

std::int32_t signedLittleEndian(const std::string& bytes, std::size_t at) {
  return static_cast<std::int32_t>(littleEndian(bytes, at, 4));
}

}  // namespace

Bitmap readBmp(const std::string& path, const std::string& bytes) {
  if (bytes.size() < kFileHeaderBytes + kInfoHeaderBytes || bytes.compare(0, 2, "BM") != 0)
    throw InputError(path, "not a Windows bitmap file");
  const std::uint32_t pixelsAt = littleEndian(bytes, 10, 4);
  if (littleEndian(bytes, 14, 4) < kInfoHeaderBytes)
    throw InputError(path, "a bitmap header of the old kind: only headers of 40 bytes or more are read");
  const std::int32_t width = signedLittleEndian(bytes, 18);
  const std::int32_t height = signedLittleEndian(bytes, 22);
  const std::uint32_t bitsPerPixel = littleEndian(bytes, 28, 2);
  const std::uint32_t compression = littleEndian(bytes, 30, 4);
  if (bitsPerPixel != 24 || compression != 0)
    throw InputError(path, "only uncompressed 24-bit bitmaps are read; this one has " + std::to_string(bitsPerPixel) +
                               " bits per pixel" + (compression != 0 ? ", compressed" : ""));
  // A negative height stores the rows top down.
  const std::int64_t rows = std::llabs(static_cast<std::int64_t>(height));
  if (width <= 0 || rows == 0) throw InputError(path, "a bitmap without pixels");
  // Stored rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
  // The offset is tested first because the unsigned subtraction would wrap; dividing, rather than
  // multiplying by rows, cannot overflow.
  if (pixelsAt > bytes.size() || (bytes.size() - pixelsAt) / rowBytes < static_cast<std::uint64_t>(rows))
    throw InputError(path, "the file ends before its last row of pixels");

  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = static_cast<int>(rows);
  bitmap.rgb.reserve(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(rows));
  for (std::int64_t row = 0; row < rows; ++row) {
    // With a height of 3, row 0 comes from stored row 2; with -3, from stored row 0.
    const std::int64_t stored = height < 0 ? row : rows - 1 - row;
    std::size_t at = pixelsAt + static_cast<std::size_t>(stored) * static_cast<std::size_t>(rowBytes);
    // Pixels are stored blue, green, red, so each triple is reversed.
    for (std::int32_t x = 0; x < width; ++x, at += 3)
      bitmap.rgb.insert(bitmap.rgb.end(),
                        {static_cast<unsigned char>(bytes[at + 2]), static_cast<unsigned char>(bytes[at + 1]),
                         static_cast<unsigned char>(bytes[at])});
  }
  return bitmap;
}

}  // namespace host
