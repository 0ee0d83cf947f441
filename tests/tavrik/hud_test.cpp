// The station arm's head-up display: its text lines with their fields and
// positions, and the LEE-camera reticle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud_recorder.h"
#include "tavrik/lee_system.h"
#include "tavrik/operator_interface.h"
#include "tavrik_fixture.h"

using namespace tavrik;

namespace {

class Hud : public TavrikTest {
 protected:
  void SetUp() override {
    TavrikTest::SetUp();
    loadArm();
    sim().step(0.02);
  }
  // One draw, as drawing operations.
  std::vector<host::HudOp> draw(const HUDPAINTSPEC& paint) {
    host::HudRecorder recorder;
    EXPECT_TRUE(arm->clbkDrawHUD(1, &paint, &recorder));
    return recorder.ops();
  }
  std::vector<host::HudOp> texts(const HUDPAINTSPEC& paint) { return only(host::HudOp::Text, paint); }
  // Every call draws anew, so the result shows the arm as it stands at that moment.
  std::vector<host::HudOp> only(host::HudOp::Kind kind, const HUDPAINTSPEC& paint) {
    std::vector<host::HudOp> found;
    for (const host::HudOp& op : draw(paint))
      if (op.kind == kind) found.push_back(op);
    return found;
  }
  // Width 1280, height 800, centre (640, 400), 10 pixels per degree, and a marker size of 20 that
  // sets the line spacing.
  static constexpr HUDPAINTSPEC PAINT{1280, 800, 640, 400, 10.0, 20};
};

TEST_F(Hud, AtTheZeroPoseEveryLineHasItsTextAndPlace) {
  arm->refreshReadouts();
  const std::vector<host::HudOp> lines = texts(PAINT);
  struct Line {
    int y;
    std::string text;
  };
  // The first line sits at a tenth of the height, 800 / 10 = 80, and the rest follow in steps of
  // half the marker size, 10 pixels. One step is left empty after ERR, so the next header is at
  // 130 and not 120. The position line shows 677.56 and -65.16 inches as whole numbers.
  const std::vector<Line> expected{
      {80, "   SR      SY      SP      EP      WP      WY      WR"},
      {90, "   0.00    0.00    0.00    0.00    0.00    0.00    0.00    (current)"},
      {100, "   0.00    0.00    0.00    0.00    0.00    0.00    0.00    TGT"},
      {110, "   0.00    0.00    0.00    0.00    0.00    0.00    0.00    ERR"},
      {130, "   X     Y     Z      Pitch   Yaw    Roll"},
      {140, " +678   -65    +0     +0.0  +0.0   +0.0"},
      {150, "Rotation speed: 1 deg/sec"},
      {160, "Translation speed: 1 ft/sec"},
      {170, "Using EE frame"},
      {180, "LEE2 - Open"},
      {190, "LEE1 - BASE"},
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i].x0, 1280 / 3) << "line " << i + 1;
    EXPECT_EQ(lines[i].y0, expected[i].y) << "line " << i + 1;
    EXPECT_EQ(lines[i].text, expected[i].text) << "line " << i + 1;
  }
}

TEST_F(Hud, FieldsFollowTheState) {
  // The fields are written directly and no step runs before the draw, so the lines show these
  // values as they stand. ERR is current minus target: SR gives -12.25 - 100 = -112.25.
  arm->pose.jointAngle[SR] = -12.25;
  arm->sets.jointTarget[SR] = 100;
  arm->pose.jointAngle[WR] = 269.999;
  arm->settings.armSpeed = 5;
  arm->settings.refFrame = 1;
  arm->pose.eePosDisplay = {-1234.4, 0.5, 99999};
  arm->pose.eeAttDisplay = {-179.96, 5, -0.04};
  const std::vector<host::HudOp> lines = texts(PAINT);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[1].text, " -12.25    0.00    0.00    0.00    0.00    0.00  270.00    (current)");
  EXPECT_EQ(lines[2].text, " 100.00    0.00    0.00    0.00    0.00    0.00    0.00    TGT");
  EXPECT_EQ(lines[3].text, "-112.25    0.00    0.00    0.00    0.00    0.00  270.00    ERR");
  // Rounding keeps the sign, so -0.04 prints as -0.0, while 0.5 goes to the even neighbour, +0. A
  // value wider than its field, such as +99999, pushes the rest of the line right and loses no
  // digits.
  EXPECT_EQ(lines[5].text, "-1234    +0 +99999    -180.0  +5.0   -0.0");
  EXPECT_EQ(lines[6].text, "Rotation speed: 5 deg/sec");
  EXPECT_EQ(lines[7].text, "Translation speed: 5 ft/sec");
  EXPECT_EQ(lines[8].text, "Using shoulder frame");
}

TEST_F(Hud, TheLeeLinesNameTheOperatingLeeAndTheBase) {
  struct Case {
    int activeLee;
    bool latched;
    std::string operating, base;
  };
  const Case cases[] = {{1, false, "LEE2 - Open", "LEE1 - BASE"},
                        {1, true, "LEE2 - Latched", "LEE1 - BASE"},
                        {0, false, "LEE1 - Open", "LEE2 - BASE"},
                        {0, true, "LEE1 - Latched", "LEE2 - BASE"}};
  // Any attachment handle marks a target held; the host is not asked.
  ATTACHMENTHANDLE held = arm->GetAttachmentHandle(false, 0);
  ASSERT_NE(held, nullptr);
  for (const Case& c : cases) {
    // LEE indices count from 0, so activeLee 1 is shown as LEE2.
    arm->activeLee = c.activeLee;
    arm->baseLee = 1 - c.activeLee;
    arm->operatingLee().targetAttachment = c.latched ? held : nullptr;
    const std::vector<host::HudOp> lines = texts(PAINT);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[9].text, c.operating);
    EXPECT_EQ(lines[10].text, c.base);
    // Cleared so that no made-up target outlives its case.
    arm->operatingLee().targetAttachment = nullptr;
  }
}

TEST_F(Hud, SmallMarkersPlaceTheLinesByTheirRules) {
  const HUDPAINTSPEC small{1000, 605, 500, 302, 10.0, 5};
  const std::vector<host::HudOp> lines = texts(small);
  ASSERT_EQ(lines.size(), 11u);
  const int top = 605 / 10;
  // Each offset is the step number times the marker size, halved last: step 3 gives 3 * 5 / 2 = 7
  // and step 11 gives 27. Halving first would make the spacing 2 and put the last line at 22.
  const int expected[] = {top,      top + 2,  top + 5,  top + 7,  top + 12, top + 15,
                          top + 17, top + 20, top + 22, top + 25, top + 27};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].y0, expected[i]) << "line " << i + 1;
    EXPECT_EQ(lines[i].x0, 333);
  }
}

TEST_F(Hud, AnAbsurdTargetIsCutAtTheLineBuffer) {
  // With two decimals, a number near 1e300 takes over 300 characters, so the first field alone
  // overruns the line. ERR, 0 minus the target, is cut in the same way.
  for (int joint = 0; joint < JointAngles::count; ++joint) arm->sets.jointTarget[joint] = -1e300;
  const std::vector<host::HudOp> lines = texts(PAINT);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[2].text.size(), 255u);
  EXPECT_EQ(lines[2].text.substr(0, 4), "-100");
  EXPECT_EQ(lines[3].text.size(), 255u);
  EXPECT_EQ(lines[4].text, "   X     Y     Z      Pitch   Yaw    Roll") << "the next line is whole";
}

TEST_F(Hud, TheReticleMarksTheLeeCameraView) {
  std::vector<host::HudOp> ops = draw(PAINT);
  // After the text: the cross in the current pen, then the bars in a red
  // pen, then the previous pen again.
  std::vector<std::string> drawn;
  for (const host::HudOp& op : ops) {
    if (op.kind == host::HudOp::Line)
      drawn.push_back("line " + std::to_string(op.x0) + " " + std::to_string(op.y0) + " " + std::to_string(op.x1) +
                      " " + std::to_string(op.y1));
    else if (op.kind == host::HudOp::SetPen)
      drawn.push_back("pen " + std::to_string(op.penStyle) + " " + std::to_string(op.penWidth) + " " +
                      std::to_string(op.penColour));
  }
  // The cross leaves a gap of 10 pixels round the centre (640, 400) and reaches out to 30. The
  // bars stand in pairs, 200 and 168 pixels to either side. Colour 255 is pure red, as red is the
  // low byte; the restored pen is recorded as -1 0 0.
  const std::vector<std::string> expected{
      "line 630 400 610 400", "line 650 400 670 400", "line 640 390 640 370", "line 640 410 640 430", "pen 1 3 255",
      "line 840 346 840 454", "line 440 346 440 454", "line 808 355 808 445", "line 472 355 472 445", "pen -1 0 0",
  };
  EXPECT_EQ(drawn, expected);
  // Nothing may be drawn after the pen is put back.
  EXPECT_EQ(ops.back().kind, host::HudOp::SetPen);
}

TEST_F(Hud, NoReticleAndNoPenForABoomCamera) {
  for (int camera : {BOOM_A_CAMERA, BOOM_B_CAMERA}) {
    arm->cameras.activeCamera = camera;
    EXPECT_TRUE(only(host::HudOp::Line, PAINT).empty());
    EXPECT_TRUE(only(host::HudOp::SetPen, PAINT).empty());
  }
}

}  // namespace
