// The picture of an open dialog: drawn from its template with the texts,
// enabled and held states its controls have at that moment, and their ids.
#include "dialog_picture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ops_fixture.h"

namespace {

using namespace ops_test;

class DialogPicture : public OpsFixture {
 protected:
  // The picture's text item that reads `words`; fails the test when there is none.
  static host::PictureItem text(const host::Picture& picture, const std::string& words) {
    for (const host::PictureItem& item : picture.items())
      if (item.kind == host::PictureItem::Text && item.text == words) return item;
    ADD_FAILURE() << "no text " << words;
    return {};
  }

  static bool hasFill(const host::Picture& picture, const host::Colour& colour) {
    for (const host::PictureItem& item : picture.items())
      if (item.kind == host::PictureItem::Shape && item.filled && item.fill == colour) return true;
    return false;
  }
};

TEST_F(DialogPicture, ShowsTheControlsAsTheyAreNowWithTheirIds) {
  HWND dialog = openDialog();
  SetWindowTextA(GetDlgItem(dialog, kGo), "Stop & <wait>");
  EnableWindow(GetDlgItem(dialog, kMinusX), FALSE);
  act("0 hold 101");
  const std::string path = dir + "/controls.svg";
  act("0 dialog " + path);
  EXPECT_EQ(readFile(path).rfind("<?xml", 0), 0u);

  const host::Picture picture = host::dialogPicture(*sim().ops().dialogOf(dialog));
  // 100 x 80 dialog units below a 24-pixel caption.
  EXPECT_EQ(picture.width(), 150);
  EXPECT_EQ(picture.height(), 154);
  text(picture, "Test Controls");
  text(picture, "X");      // the caption's close button
  text(picture, "Moves");  // the group box's label
  text(picture, "Stop & <wait>");
  EXPECT_TRUE(hasFill(picture, host::Colour::ofBytes(0xcc, 0xe4, 0xf7))) << "+X is held";
  EXPECT_EQ(text(picture, "-X").fill, host::Colour::ofBytes(0xa0, 0xa0, 0xa0)) << "-X is greyed";
  EXPECT_EQ(text(picture, "+X").fill, host::Colour::ofBytes(0, 0, 0));

  // Each control's id, small, in its top right corner; none for the group
  // box of the static id, which no script can name.
  for (const auto& [id, right] : {std::pair{"101", 60.0}, {"102", 120.0}, {"103", 60.0}}) {
    const host::PictureItem label = text(picture, id);
    EXPECT_EQ(label.anchor, host::TextAnchor::End) << id;
    EXPECT_NEAR(label.points[0].x, right, 2) << id;
    EXPECT_LT(label.fontSize, 11) << id;
  }
  for (const host::PictureItem& item : picture.items()) EXPECT_NE(item.text, "65535");
}

TEST_F(DialogPicture, WithoutAnOpenDialogNothingIsWritten) {
  const std::string path = dir + "/none.svg";
  act("0 dialog " + path);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(logHas("test.script:1: the focus vessel has no open dialog to draw"));
}

}  // namespace
