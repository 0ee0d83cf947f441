// The HUD recorder: what a vessel draws, as text lines and as a picture,
// written when a script asks for the next HUD draw.
#include "hud_recorder.h"

#include <gtest/gtest.h>

#include "host_pen.h"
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
  EXPECT_EQ(items[0].points[0].y, 80 + 0.8 * 10) << "the baseline below the top at the font's ascent";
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
