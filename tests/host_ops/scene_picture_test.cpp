// The scene picture: every vessel's visible meshes as posed now, fitted
// into the picture, with the time and the status line.
#include "scene_picture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ops_fixture.h"

namespace {

using namespace ops_test;

class ScenePicture : public OpsFixture {
 protected:
  // The corner points of every polygon, in pixels.
  static std::vector<std::pair<double, double>> corners(const std::string& svg) {
    std::vector<std::pair<double, double>> points;
    const std::string tag = "<polygon points=\"";
    for (size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) {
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
  plate.SetAnimation(animation, 1);
  EXPECT_NE(corners(host::scenePictureSvg(sim())), before);

  std::snprintf(oapiDebugString(), 256, "%s", "grapple <ok> & done");
  plate.SetMeshVisibilityMode(0, MESHVIS_NEVER);
  act("0 picture " + dir + "/scene.svg");
  const std::string hidden = readFile(dir + "/scene.svg");
  EXPECT_TRUE(corners(hidden).empty());
  EXPECT_NE(hidden.find("grapple &lt;ok&gt; &amp; done"), std::string::npos);
}

}  // namespace
