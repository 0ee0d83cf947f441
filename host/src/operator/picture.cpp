/*
 * Records drawing items in the order they are added and later replays them through cairo, either
 * onto an SVG stream or onto an image that libpng encodes. Adding an item paints nothing: it only
 * joins items_, and draw() then paints the background and the items in turn, so a later item
 * covers an earlier one. Both output formats go through draw() and so show the same items. Faults
 * reported by cairo or libpng leave here as std::runtime_error.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include <cairo-svg.h>
#include <cairo.h>
#include <png.h>

#include "output_file.h"

namespace host {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Cairo keeps coordinates in 24.8 fixed point: points far outside the
// picture are brought within its range, where they still lie outside.
constexpr double kFarthest = 1e6;  // pixels
constexpr double kDash[] = {6, 4};  // pixels on, off

// Cairo objects remember their first error and ignore later calls, so one check after a run of
// calls catches a fault in any of them. A failed create call returns an object in an error state
// rather than null.
void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("picture: ") + cairo_status_to_string(status));
}

// Cairo calls this for each piece of SVG it produces; out is the string in svg(), which has to
// outlive the surface.
cairo_status_t appendBytes(void* out, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Works byte by byte, so a two-byte UTF-8 character becomes two question marks. What is left is
// plain ASCII, which is valid UTF-8; cairo puts the whole context into an error state on an
// invalid sequence, and that would cost the entire picture.
std::string printable(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) c = '?';
  }
  return out;
}

void setColour(cairo_t* cr, const Colour& colour) { cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue); }

double withinRange(double value) { return std::clamp(value, -kFarthest, kFarthest); }

void drawShape(cairo_t* cr, const PictureItem& item) {
  // Text drawn earlier leaves a current point behind. With the path emptied, the first
  // cairo_line_to has no current point and acts as a move, so no stray line leads into the shape.
  cairo_new_path(cr);
  for (const PicturePoint& point : item.points) cairo_line_to(cr, withinRange(point.x), withinRange(point.y));
  if (item.filled) {
    // Only filled shapes are closed here; an unfilled one is stroked open, as a line must be. The
    // fill keeps the path so that the stroke can follow it and lie on top.
    cairo_close_path(cr);
    setColour(cr, item.fill);
    cairo_fill_preserve(cr);
  }
  if (item.stroked) {
    setColour(cr, item.stroke);
    cairo_set_line_width(cr, item.strokeWidth);
    // The context keeps its dash setting from item to item, so it is set for each stroke; a count
    // of 0 means a solid line.
    cairo_set_dash(cr, kDash, item.dashed ? 2 : 0, 0);
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
}

void drawText(cairo_t* cr, const PictureItem& item) {
  cairo_select_font_face(cr, item.font == Font::Monospace ? "monospace" : "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, item.fontSize);
  // Cairo starts text at its left end, so the other anchors move the start back by the text's
  // advance. With an advance of 40 and x at 100, Middle starts at 80 and the remaining anchor at
  // 60. The font and size must be set before measuring.
  double x = item.points[0].x;
  if (item.anchor != TextAnchor::Start) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, item.text.c_str(), &extents);
    x -= item.anchor == TextAnchor::Middle ? extents.x_advance / 2 : extents.x_advance;
  }
  cairo_move_to(cr, withinRange(x), withinRange(item.points[0].y));
  setColour(cr, item.fill);
  cairo_show_text(cr, item.text.c_str());
}

// The bitmap's pixels as a cairo surface: one 32-bit word each, 0xXXRRGGBB.
Surface bitmapSurface(const Bitmap& bitmap) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.width, bitmap.height), cairo_surface_destroy);
  check(cairo_surface_status(surface.get()));
  // Cairo wants a flush before its pixels are touched directly and a mark_dirty afterwards, or it
  // may go on using a stale copy.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < bitmap.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    // The source rows are packed at 3 bytes a pixel, while cairo's rows are a stride apart. For a
    // width of 5 they start 15 bytes apart here and at least 20 there. The cast keeps the product
    // out of int arithmetic.
    const unsigned char* pixel = bitmap.rgb.data() + 3 * static_cast<std::size_t>(y) * bitmap.width;
    for (int x = 0; x < bitmap.width; ++x, pixel += 3)
      row[x] = static_cast<std::uint32_t>(pixel[0]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2];
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

void drawImage(cairo_t* cr, const PictureItem& item) {
  const Bitmap& bitmap = *item.bitmap;
  // An empty bitmap has no pixels to show and would make the scale below divide by zero.
  if (bitmap.width <= 0 || bitmap.height <= 0) return;
  const Surface pixels = bitmapSurface(bitmap);
  // The two points are opposite corners, so a bitmap 10 pixels wide between x = 20 and x = 50 is
  // scaled by 3. Save and restore keep that transformation away from the items that follow.
  cairo_save(cr);
  cairo_translate(cr, item.points[0].x, item.points[0].y);
  cairo_scale(cr, (item.points[1].x - item.points[0].x) / bitmap.width,
              (item.points[1].y - item.points[0].y) / bitmap.height);
  cairo_set_source_surface(cr, pixels.get(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

void draw(const Picture& picture, cairo_surface_t* surface) {
  check(cairo_surface_status(surface));
  const Context context(cairo_create(surface), cairo_destroy);
  cairo_t* cr = context.get();
  setColour(cr, picture.background());
  cairo_paint(cr);
  for (const PictureItem& item : picture.items()) {
    switch (item.kind) {
      case PictureItem::Shape: drawShape(cr, item); break;
      case PictureItem::Text: drawText(cr, item); break;
      case PictureItem::Image: drawImage(cr, item); break;
    }
  }
  // Errors from all the items have gathered in the context, which is destroyed on return, so they
  // are read now.
  check(cairo_status(cr));
}

void appendPngBytes(png_structp png, png_bytep data, size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// libpng reports a fault by a long jump back to here: nothing in this
// function has anything to unwind.
bool encodePng(png_structp png, png_infop info, cairo_surface_t* surface, png_bytepp rows, std::string* out) {
  // The first return of setjmp is zero and lets the encoding run; a fault returns here again with
  // a nonzero value.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, appendPngBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(cairo_image_surface_get_width(surface)),
               static_cast<png_uint_32>(cairo_image_surface_get_height(surface)), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The pictures' flat colours compress well without filters at the
  // lightest level, several times as fast as cairo's own PNG writer.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  // Libpng keeps the row pointers without copying the pixels, so the caller's rows and surface
  // must last until png_write_png is done.
  png_set_rows(png, info, rows);
  // Cairo's pixels are 32-bit words 0xXXRRGGBB: in memory blue, green, red
  // and an unused byte.
  png_write_png(png, info, PNG_TRANSFORM_BGR | PNG_TRANSFORM_STRIP_FILLER_AFTER, nullptr);
  return true;
}

// The vector and the string live here and not in encodePng, because a long jump would skip their
// destructors.
std::string pngFile(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int height = cairo_image_surface_get_height(surface), stride = cairo_image_surface_get_stride(surface);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = data + static_cast<std::ptrdiff_t>(y) * stride;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::string out;
  const bool written = info && encodePng(png, info, surface, rows.data(), &out);
  // Freed before the throw, so success and failure both release the structs; null pointers are
  // accepted if creating them failed.
  png_destroy_write_struct(&png, &info);
  if (!written) throw std::runtime_error("picture: the PNG encoder failed");
  return out;
}

bool isFinite(const PicturePoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

// Maps 0 to 255 onto cairo's 0 to 1, so 51 becomes 0.2.
Colour Colour::ofBytes(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0}; }

bool Colour::operator==(const Colour& other) const {
  return red == other.red && green == other.green && blue == other.blue;
}

Picture::Picture(int width, int height, const Colour& background)
    : width_(width), height_(height), background_(background) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("Picture: empty picture");
}

void Picture::polygon(const std::vector<PicturePoint>& corners, const Colour& fill) {
  // One NaN or infinite corner drops the whole polygon silently, since clamping cannot give a NaN
  // a place in the picture.
  if (!std::all_of(corners.begin(), corners.end(), isFinite)) return;
  PictureItem item;
  item.points = corners;
  item.filled = true;
  item.fill = fill;
  items_.push_back(std::move(item));
}

void Picture::rectangle(double x, double y, double width, double height, const Colour* fill, const Colour* border) {
  PictureItem item;
  // The first corner is repeated at the end because drawShape closes filled paths only; a border
  // without a fill would otherwise lack its left side.
  item.points = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}, {x, y}};
  item.filled = fill != nullptr;
  item.stroked = border != nullptr;
  if (fill) item.fill = *fill;
  if (border) item.stroke = *border;
  items_.push_back(std::move(item));
}

void Picture::line(const PicturePoint& from, const PicturePoint& to, const Colour& colour, double width, bool dashed) {
  PictureItem item;
  item.points = {from, to};
  item.stroked = true;
  item.stroke = colour;
  item.strokeWidth = width;
  item.dashed = dashed;
  items_.push_back(std::move(item));
}

void Picture::text(const PicturePoint& at, const std::string& words, const Colour& colour, Font font, double size,
                   TextAnchor anchor) {
  PictureItem item;
  item.kind = PictureItem::Text;
  item.points = {at};
  item.fill = colour;
  // Replaced while recording, so measuring and drawing later see the same text.
  item.text = printable(words);
  item.font = font;
  item.fontSize = size;
  item.anchor = anchor;
  items_.push_back(std::move(item));
}

void Picture::image(double x, double y, double width, double height, const Bitmap& bitmap) {
  PictureItem item;
  item.kind = PictureItem::Image;
  item.points = {{x, y}, {x + width, y + height}};
  // Only the address is kept: the bitmap must stay alive and in place until the last svg() or
  // png() call.
  item.bitmap = &bitmap;
  items_.push_back(std::move(item));
}

std::string Picture::svg() const {
  std::string out;
  {
    const Surface surface(cairo_svg_surface_create_for_stream(appendBytes, &out, width_, height_),
                          cairo_surface_destroy);
    draw(*this, surface.get());
    // Finishing writes out the rest of the SVG, so only now is the string complete and a late
    // error visible in the status.
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
  }
  return out;
}

std::string Picture::png() const {
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_), cairo_surface_destroy);
  draw(*this, surface.get());
  return pngFile(surface.get());
}

void writePicture(const Picture& picture, const std::string& path) {
  // A name without the .png extension gets SVG. The picture is fully encoded before
  // writeOutputFile is called, so a drawing error is thrown before that call.
  writeOutputFile(path, hasExtension(path, ".png") ? picture.png() : picture.svg());
}

}  // namespace host
