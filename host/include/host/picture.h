// A picture the host draws for the operator (the scene, a HUD, a dialog):
// the shapes and texts it shows, in drawing order, and those same shapes
// drawn through cairo, antialiased, as an SVG or a PNG file.
#pragma once

#include <string>
#include <vector>

#include "dialog_resources.h"

namespace host {

struct Colour {
  double red = 0, green = 0, blue = 0;  // 0..1

  // From bytes 0..255.
  static Colour ofBytes(int red, int green, int blue);
  bool operator==(const Colour& other) const;
};

struct PicturePoint {
  double x = 0, y = 0;  // pixels from the top left, y down
};

enum class Font { Sans, Monospace };
enum class TextAnchor { Start, Middle, End };  // where the text's point lies on its baseline

struct PictureItem {
  enum Kind { Shape, Text, Image } kind = Shape;
  // A shape's corners (a closed outline when it is filled, else an open
  // line); a text's point on its baseline; an image's top left and bottom
  // right.
  std::vector<PicturePoint> points;
  bool filled = false, stroked = false;
  Colour fill, stroke;  // a text's colour is its fill
  double strokeWidth = 1;
  bool dashed = false;
  std::string text;  // printable ASCII only: the host's fonts have no more
  Font font = Font::Sans;
  double fontSize = 11;  // pixels
  TextAnchor anchor = TextAnchor::Start;
  const Bitmap* bitmap = nullptr;  // an image's pixels, stretched to its box; must outlive the picture
};

class Picture {
 public:
  Picture(int width, int height, const Colour& background);

  // A filled polygon; none where a corner is not a finite number.
  void polygon(const std::vector<PicturePoint>& corners, const Colour& fill);
  // A rectangle, filled and bordered, or either alone.
  void rectangle(double x, double y, double width, double height, const Colour* fill, const Colour* border);
  void line(const PicturePoint& from, const PicturePoint& to, const Colour& colour, double width, bool dashed);
  // Bytes outside printable ASCII show as '?'.
  void text(const PicturePoint& at, const std::string& words, const Colour& colour, Font font, double size,
            TextAnchor anchor);
  void image(double x, double y, double width, double height, const Bitmap& bitmap);

  int width() const { return width_; }
  int height() const { return height_; }
  const Colour& background() const { return background_; }
  const std::vector<PictureItem>& items() const { return items_; }

  std::string svg() const;
  std::string png() const;

 private:
  int width_, height_;
  Colour background_;
  std::vector<PictureItem> items_;
};

// Writes the picture to a .png file, or else as SVG; throws
// std::runtime_error naming the file when it cannot be written.
void writePicture(const Picture& picture, const std::string& path);

}  // namespace host
