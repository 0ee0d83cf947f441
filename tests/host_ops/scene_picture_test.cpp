// The scene picture: every vessel's visible meshes as posed now, fitted
// into the picture, with the time and the status line.
#include "scene_picture.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include <zlib.h>

#include "ops_fixture.h"
#include "png.h"

namespace {

using namespace ops_test;

// A PNG file read back as far as the host writes them: every chunk's
// checksum checked, the pixels inflated and unfiltered (filter 0 only).
struct DecodedPng {
  // rgb holds three bytes a pixel, rows from the top, without the filter bytes; text maps a tEXt
  // keyword to its value.
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  std::map<std::string, std::string> text;

  std::vector<int> pixel(int x, int y) const {
    // In a picture 3 wide, pixel (2, 1) starts at byte 3 * (1 * 3 + 2) = 15. The index is
    // unchecked, so x and y must lie inside the picture.
    const size_t at = 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
};

uint32_t bigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // The cast keeps bytes from 0x80 up from being sign-extended over the higher bits, and at()
  // throws on a file cut short. The bytes 00 00 04 B0 give 1200.
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}

// The checks are EXPECT because ASSERT cannot be used in a function that returns a value: a
// failure is recorded and decoding goes on.
DecodedPng decodePng(const std::string& file) {
  DecodedPng png;
  EXPECT_EQ(file.substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::string compressed, last;
  for (size_t at = 8; at < file.size();) {
    const uint32_t length = bigEndian(file, at);
    const std::string typed = file.substr(at + 4, 4 + length);
    // The checksum covers the type and the data but not the length, and follows the data.
    EXPECT_EQ(bigEndian(file, at + 8 + length),
              crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    last = typed.substr(0, 4);
    const std::string data = typed.substr(4);
    if (last == "IHDR") {
      png.width = static_cast<int>(bigEndian(data, 0));
      png.height = static_cast<int>(bigEndian(data, 4));
      // Eight bits a channel, colour type 2 (RGB), the standard compression and filter methods, no
      // interlacing. The list keeps the zero bytes, at which a string built from a literal would
      // end.
      EXPECT_EQ(data.substr(8), std::string({8, 2, 0, 0, 0}));
    }
    if (last == "tEXt") png.text[data.substr(0, data.find('\0'))] = data.substr(data.find('\0') + 1);
    // The IDAT chunks together hold one zlib stream, so they are joined here and inflated after
    // the loop.
    if (last == "IDAT") compressed += data;
    at += 12 + length;
  }
  EXPECT_EQ(last, "IEND");
  // A row starts with its filter byte: 3 pixels take 10 bytes, of which the loop below copies 9.
  const size_t row = 1 + 3 * static_cast<size_t>(png.width);
  std::vector<uint8_t> rows(row * static_cast<size_t>(png.height));
  // uncompress reads the room available from size and leaves the byte count there: too much data
  // fails the call, too little shows in the size comparison.
  uLongf size = static_cast<uLongf>(rows.size());
  EXPECT_EQ(uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                       static_cast<uLong>(compressed.size())),
            Z_OK);
  EXPECT_EQ(size, rows.size());
  for (size_t y = 0; y < static_cast<size_t>(png.height); ++y) {
    EXPECT_EQ(rows[y * row], 0) << "row " << y << " filter";
    png.rgb.insert(png.rgb.end(), rows.begin() + static_cast<std::ptrdiff_t>(y * row + 1),
                   rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
  }
  return png;
}

TEST(Png, KeepsEveryPixelAndTheTextEntries) {
  const uint8_t background[3] = {1, 2, 3};
  host::RgbImage image(3, 2, background);
  const uint8_t corner[3] = {250, 128, 0};
  std::copy(corner, corner + 3, image.pixel(2, 1));
  const DecodedPng png = decodePng(host::encodePng(image, {{"Title", "t = 1 s"}, {"Comment", "a\tb\xff"}}));
  EXPECT_EQ(png.width, 3);
  EXPECT_EQ(png.height, 2);
  EXPECT_EQ(png.pixel(2, 1), (std::vector<int>{250, 128, 0}));
  EXPECT_EQ(png.pixel(0, 0), (std::vector<int>{1, 2, 3}));
  // Same column as the changed pixel but the other row, so swapped rows would show here.
  EXPECT_EQ(png.pixel(2, 0), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(png.text.at("Title"), "t = 1 s");
  EXPECT_EQ(png.text.at("Comment"), "a?b?");  // printable ASCII only, as in the SVG pictures
  EXPECT_THROW(host::encodePng(image, {{"", "no keyword"}}), std::invalid_argument);
}

class ScenePicture : public OpsFixture {
 protected:
  // The corner points of every polygon, in pixels.
  static std::vector<std::pair<double, double>> corners(const std::string& svg) {
    std::vector<std::pair<double, double>> points;
    const std::string tag = "<polygon points=\"";
    for (size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) {
      // Cuts out the text between the quotes; the reading below stops when no further "x,y" pair
      // can be parsed.
      std::istringstream list(svg.substr(at + tag.size(), svg.find('"', at + tag.size()) - at - tag.size()));
      double x = 0, y = 0;
      char comma = 0;
      while (list >> x >> comma >> y) points.emplace_back(x, y);
    }
    return points;
  }
};

TEST_F(ScenePicture, DrawsEachVisibleTriangleInsideThePictureInItsMaterialColour) {
  const std::string svg = host::scenePictureSvg(sim());
  const auto points = corners(svg);
  ASSERT_EQ(points.size(), 3u);  // the plate's one triangle; the arms have no mesh
  for (const auto& [x, y] : points) {
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 1200);
    EXPECT_GE(y, 50);  // below the caption
    EXPECT_LE(y, 800);
  }
  const size_t fill = svg.find("fill=\"#", svg.find("<polygon"));
  // The text searched for is 7 characters long, so the red digits start at fill + 7 and green and
  // blue at fill + 9. Those two must be zero; the red value depends on the shading and is left
  // open.
  EXPECT_EQ(svg.substr(fill + 9, 5), "0000\"") << svg;  // red, shaded
  EXPECT_NE(svg.find("t = 0.00 s"), std::string::npos);
}

TEST_F(ScenePicture, ShowsTheMeshAsPosedAndTheStatusLine) {
  const auto before = corners(host::scenePictureSvg(sim()));
  // Fold the plate a quarter turn about its x axis.
  const VESSEL& plate = *vessel("Plate")->object;
  UINT group = 0;
  MGROUP_ROTATE fold(0, &group, 1, {0, 0, 0}, {1, 0, 0}, static_cast<float>(M_PI / 2));
  const UINT animation = plate.CreateAnimation(0);
  plate.AddAnimationComponent(animation, 0, 1, &fold);
  // The component spans the states 0 to 1, so state 1 applies the whole quarter turn. group and
  // fold are passed by address and stay in scope to the end of the test.
  plate.SetAnimation(animation, 1);
  EXPECT_NE(corners(host::scenePictureSvg(sim())), before);

  std::snprintf(oapiDebugString(), 256, "%s", "grapple <ok> & done");
  // With its mesh hidden the plate leaves no polygon, yet the status line must still be written,
  // its markup characters escaped.
  plate.SetMeshVisibilityMode(0, MESHVIS_NEVER);
  act("0 picture " + dir + "/scene.svg");
  const std::string hidden = readFile(dir + "/scene.svg");
  EXPECT_TRUE(corners(hidden).empty());
  EXPECT_NE(hidden.find("grapple &lt;ok&gt; &amp; done"), std::string::npos);
}

TEST_F(ScenePicture, APngShowsWhatTheSvgShowsWithTheCaptionAsText) {
  std::snprintf(oapiDebugString(), 256, "%s", "grapple ready");
  const std::string svg = host::scenePictureSvg(sim());
  act("0 picture " + dir + "/scene.png");
  const DecodedPng png = decodePng(readFile(dir + "/scene.png"));
  ASSERT_EQ(png.width, 1200);
  ASSERT_EQ(png.height, 800);
  // The plate's triangle, inside and around it: its colour within, the
  // background without.
  const auto points = corners(svg);
  ASSERT_EQ(points.size(), 3u);
  // The mean of the three corners lies inside the triangle, clear of the edges, where a pixel
  // might show the background.
  const double x = (points[0].first + points[1].first + points[2].first) / 3;
  const double y = (points[0].second + points[1].second + points[2].second) / 3;
  const size_t fill = svg.find("fill=\"#", svg.find("<polygon")) + 7;
  const int red = std::stoi(svg.substr(fill, 2), nullptr, 16);
  EXPECT_EQ(png.pixel(static_cast<int>(x), static_cast<int>(y)), (std::vector<int>{red, 0, 0}));
  EXPECT_EQ(png.pixel(0, 799), (std::vector<int>{0x18, 0x20, 0x30}));
  EXPECT_EQ(png.text.at("Title"), "t = 0.00 s");
  EXPECT_EQ(png.text.at("Comment"), "grapple ready");
}

TEST_F(ScenePicture, FacesOfAnySizeAreDrawnWithinThePicture) {
  // One face too far apart for the fit (its extent is not a number), one
  // of no area, one tiny: the picture is drawn all the same.
  writeFile(options.root + "/Config/Vessels/Odd.cfg", "ClassName = Odd\nMeshName = Odd\n");
  // The first face is 2e308 wide, beyond the largest double of about 1.8e308, so its width
  // overflows to infinity.
  writeFile(options.root + "/Meshes/Odd.msh",
            "MSHX1\nGROUPS 3\nGEOM 3 1\n-1e308 0 0\n1e308 0 0\n0 1e308 0\n0 1 2\n"
            "GEOM 3 1\n1 1 1\n1 1 1\n1 1 1\n0 1 2\nGEOM 3 1\n0 0 0\n1e-300 0 0\n0 1e-300 0\n0 1 2\n");
  sim().createVessel("Odd", "Odd", VECTOR3{0, 0, 0}, MATRIX3{1, 0, 0, 0, 1, 0, 0, 0, 1});
  const std::string svg = host::scenePictureSvg(sim());
  size_t polygons = 0;
  for (size_t at = svg.find("<polygon"); at != std::string::npos; at = svg.find("<polygon", at + 1)) ++polygons;
  ASSERT_EQ(polygons, 4u);  // the plate's and the three odd ones
  const DecodedPng png = decodePng(host::scenePicturePng(sim()));
  EXPECT_EQ(png.pixel(0, 799), (std::vector<int>{0x18, 0x20, 0x30}));
}

}  // namespace
