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

  const std::string svg = readFile(dir + "/hud.SVG");
  EXPECT_NE(svg.find("width=\"1280\" height=\"800\""), std::string::npos);
  EXPECT_NE(svg.find(">SR &quot;a&quot; &lt; b</text>"), std::string::npos);
  EXPECT_NE(svg.find("font-family=\"monospace\""), std::string::npos);
  EXPECT_NE(svg.find("x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" stroke=\"#00ff00\" stroke-width=\"1\""), std::string::npos);
  EXPECT_NE(svg.find("x1=\"645\" y1=\"394\" x2=\"645\" y2=\"406\" stroke=\"#ff0000\" stroke-width=\"3\""),
            std::string::npos);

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
  // A pen of style 0 draws nothing.
  EXPECT_EQ(host::hudSvg(recorder.ops(), HUDPAINTSPEC{100, 80, 50, 40, 10.0, 20}).find("<line"), std::string::npos);
}

}  // namespace
