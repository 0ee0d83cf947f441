// The picture of an open dialog: drawn from its template with the texts,
// enabled and held states its controls have at that moment.
#include <gtest/gtest.h>

#include <filesystem>

#include "ops_fixture.h"

namespace {

using namespace ops_test;

class DialogPicture : public OpsFixture {};

TEST_F(DialogPicture, ShowsTheControlsAsTheyAreNow) {
  HWND dialog = openDialog();
  SetWindowTextA(GetDlgItem(dialog, kGo), "Stop & <wait>");
  EnableWindow(GetDlgItem(dialog, kMinusX), FALSE);
  act("0 hold 101");
  const std::string path = dir + "/controls.svg";
  act("0 dialog " + path);

  const std::string svg = readFile(path);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find(">Test Controls</text>"), std::string::npos) << "the caption";
  EXPECT_NE(svg.find(">X</text>"), std::string::npos) << "the caption's close button";
  EXPECT_NE(svg.find(">Moves</text>"), std::string::npos) << "the group box's label";
  EXPECT_NE(svg.find(">Stop &amp; &lt;wait&gt;</text>"), std::string::npos) << "the text set at run time";
  EXPECT_NE(svg.find("fill=\"#cce4f7\""), std::string::npos) << "+X is held";
  EXPECT_NE(svg.find("fill=\"#a0a0a0\">-X</text>"), std::string::npos) << "-X is greyed";
  EXPECT_NE(svg.find("fill=\"#000000\">+X</text>"), std::string::npos);
  // 100 x 80 dialog units below a 24-pixel caption.
  EXPECT_NE(svg.find("width=\"150.0\" height=\"154.0\""), std::string::npos);
}

TEST_F(DialogPicture, WithoutAnOpenDialogNothingIsWritten) {
  const std::string path = dir + "/none.svg";
  act("0 dialog " + path);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(logHas("test.script:1: the focus vessel has no open dialog to draw"));
}

}  // namespace
