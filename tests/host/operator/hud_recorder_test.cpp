// The HUD recorder: what a vessel draws, as text lines and as a picture,
// written when a script asks for the next HUD draw.
#include "hud_recorder.h"

#include <gtest/gtest.h>

#include "host_pen.h"
#include "hud_paint.h"
#include "ops_fixture.h"

namespace {

using namespace ops_test;

class HudDraw : public OpsFixture {};

TEST_F(HudDraw, TheNextDrawGoesToEachRequestedFileOnce) {
  act("0 hud " + dir + "/hud.txt");
  act("0 hud " + dir + "/hud.SVG");
  run(0.02);
  // Display 1280 x 800, centre 640 x 400: text at W/3, H/10.
  const std::string expected =
      "text 426 80 \"SR \\\"a\\\" < b\"\n"
      "line 1 2 3 4\n"
      "pen 1 3 0x0000FF\n"
      "line 645 394 645 406\n"
      "pen default\n";
  EXPECT_EQ(readFile(dir + "/hud.txt"), expected);
  EXPECT_EQ(sim().ops().lastHud.size(), 5u);
  EXPECT_TRUE(sim().ops().hudRequests.empty());

  EXPECT_EQ(readFile(dir + "/hud.SVG").rfind("<?xml", 0), 0u);
  const host::Picture hud = host::hudPicture(sim().ops().lastHud, sim().ops().hud);
  EXPECT_EQ(hud.width(), 1280);
  EXPECT_EQ(hud.height(), 800);
  const std::vector<host::PictureItem>& items = hud.items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "SR \"a\" < b");
  EXPECT_EQ(items[0].font, host::Font::Monospace);
  EXPECT_EQ(items[0].fill, (host::Colour{0, 1, 0}));
  EXPECT_EQ(items[0].points[0].x, 426);
  EXPECT_EQ(items[0].points[0].y, 80 + 0.8 * 16) << "the baseline below the top at the font's ascent";
  EXPECT_EQ(items[1].stroke, (host::Colour{0, 1, 0})) << "the default pen";
  EXPECT_EQ(items[1].strokeWidth, 1);
  EXPECT_EQ(items[2].stroke, (host::Colour{1, 0, 0})) << "0x0000FF is red";
  EXPECT_EQ(items[2].strokeWidth, 3);
  EXPECT_EQ(items[2].points[0].x, 645);
  EXPECT_EQ(items[2].points[1].y, 406);

  std::filesystem::remove(dir + "/hud.txt");
  run(0.02);
  EXPECT_FALSE(std::filesystem::exists(dir + "/hud.txt"));
}

// The module gets the simulator's paint description: a degree of the
// camera's 25° aperture in pixels, and a marker of max(20, H/25).
TEST_F(HudDraw, TheModuleGetsTheSimulatorsScaleAndMarkerSize) {
  act("0 hud " + dir + "/hud.txt");
  run(0.02);
  ASSERT_EQ(arm().paints.size(), 1u);
  const HUDPAINTSPEC& paint = arm().paints[0];
  EXPECT_EQ(paint.W, 1280);
  EXPECT_EQ(paint.H, 800);
  EXPECT_EQ(paint.CX, 640);
  EXPECT_EQ(paint.CY, 400);
  EXPECT_NEAR(paint.Scale, 14.973003014602519, 1e-12);
  EXPECT_EQ(paint.Markersize, 32);

  struct Case {
    int height;
    double apertureDegrees;
    double scale;
    int markersize;
  };
  const Case cases[] = {{400, 25, 7.486501507301259, 20}, {600, 40, 6.2406409011505515, 24},
                        {800, 10, 39.59703695505883, 32}, {524, 25, 9.80731697456465, 20},
                        {525, 25, 9.826033228332902, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const HUDPAINTSPEC sized = host::hudPaintSpec(640, c.height, c.apertureDegrees * RAD);
    EXPECT_NEAR(sized.Scale, c.scale, 1e-12);
    EXPECT_EQ(sized.Markersize, c.markersize);
    EXPECT_EQ(sized.CY, c.height / 2);
  }
}

// The simulator draws the HUD in the internal view only: in the external
// view the module is not asked, the file shows an empty HUD, and the script
// hears why.
TEST_F(HudDraw, TheExternalViewHasNoHud) {
  act("0 view external");
  act("0 hud " + dir + "/hud.txt");
  act("0 hud " + dir + "/hud.png");
  run(0.02);
  EXPECT_TRUE(arm().paints.empty());
  EXPECT_EQ(readFile(dir + "/hud.txt"), "");
  EXPECT_TRUE(std::filesystem::exists(dir + "/hud.png"));
  EXPECT_TRUE(logHas("test.script:1: the external view has no HUD: " + dir + "/hud.txt shows an empty one"));
  EXPECT_EQ(sim().log().warnings(), 2);
  EXPECT_TRUE(host::drawFocusHud(sim()).empty());

  act("0 view internal");
  EXPECT_EQ(host::drawFocusHud(sim()).size(), 5u);
  EXPECT_EQ(arm().paints.size(), 1u);
}

TEST(HudText, CutsAtTheLengthGivenAndEscapesWhatCannotBeShown) {
  host::HudRecorder recorder;
  recorder.Text(0, 0, "abc\tdef", 5);
  recorder.Text(0, 0, "ab", 40);  // a length beyond the string's end stops at its end
  recorder.Text(0, 0, "back\\slash", -1);
  host::HostPen none(0, 1, 0xFFFFFF);
  EXPECT_EQ(recorder.SetPen(&none), nullptr);
  recorder.Line(0, 0, 1, 1);
  EXPECT_EQ(recorder.SetPen(nullptr), &none);
  EXPECT_EQ(host::hudOpsText(recorder.ops()),
            "text 0 0 \"abc\\x09d\"\ntext 0 0 \"ab\"\ntext 0 0 \"\"\npen 0 1 0xFFFFFF\nline 0 0 1 1\npen default\n");
  // A pen of style 0 draws nothing; a dashed one dashes.
  host::HostPen dashed(2, 1, 0xFFFFFF);
  recorder.SetPen(&none);
  recorder.Line(0, 0, 1, 1);
  recorder.SetPen(&dashed);
  recorder.Line(0, 0, 1, 1);
  const host::Picture hud = host::hudPicture(recorder.ops(), HUDPAINTSPEC{100, 80, 50, 40, 10.0, 20});
  ASSERT_EQ(hud.items().size(), 4u);  // three texts, one line
  EXPECT_TRUE(hud.items()[3].dashed);
}

}  // namespace
