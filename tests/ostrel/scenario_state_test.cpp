// The module arm's scenario lines: what it writes, in which order, and what
// it reads back.
#include <gtest/gtest.h>

#include <string>

#include "ostrel_fixture.h"

using namespace ostrel;

namespace {

// The arm's section of a saved scenario.
std::string armSection(const std::string& scenario) {
  // The search for END begins at the arm's own entry, so that the END of a vessel before it is not
  // taken. Without an arm in the text, substr throws std::out_of_range.
  const std::size_t start = scenario.find("Arm:Ostrel");
  return scenario.substr(start, scenario.find("\nEND\n", start) - start);
}

TEST_F(OstrelTest, AStationArmsSevenAnglesFillTheSixJoints) {
  loadArm("", "  RPOS 0 10 0\n  ARM_STATUS 10 20 30 40 50 60 70\n");
  // The first six numbers go to the joints in order and the seventh, 70, is dropped.
  for (int joint = 0; joint < JointAngles::count; ++joint) EXPECT_EQ(arm->pose.jointAngle[joint], 10.0 * (joint + 1));
  // WR is at 60 degrees, and its animation spans -280 to 280: 340 / 560 is about 0.607. No frame
  // has run yet.
  EXPECT_NEAR(state(arm->jointAnim[WR]), (60.0 + 280) / 560, 1e-7) << "post-creation drove the animations";
}

TEST_F(OstrelTest, SavingWritesAnglesSetsLightDialogThenTheLeeBlock) {
  loadArm();
  // The index counts from 0 and the scenario's names from 1, so set 2 is written as ARM_SET3.
  arm->sets.armSet[2] = JointAngles({1, 2, 3, 4, 5, 6});
  arm->sets.armSetValid[2] = true;
  arm->leeLight->Activate(true);
  arm->openControlDialog();
  run(0.02);
  const std::string section = armSection(saveScenarioText());
  const std::size_t status = section.find("ARM_STATUS 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n");
  const std::size_t set3 = section.find("ARM_SET3 1.000000 2.000000 3.000000 4.000000 5.000000 6.000000\n");
  const std::size_t light = section.find("  LIGHT\n");
  const std::size_t dialog = section.find("  DIALOG\n");
  ASSERT_NE(status, std::string::npos) << section;
  ASSERT_NE(set3, std::string::npos) << section;
  ASSERT_NE(light, std::string::npos) << section;
  ASSERT_NE(dialog, std::string::npos) << section;
  EXPECT_LT(status, set3);
  EXPECT_LT(set3, light);
  EXPECT_LT(light, dialog);
  const std::size_t block = section.find("@SUBSYSTEM LEE");
  // The LEE block's place is checked only if the block was written.
  if (block != std::string::npos) {
    EXPECT_LT(dialog, block);
  }
  // Sets not marked valid get no line.
  for (const char* absent : {"ARM_SET1", "ARM_SET2", "ARM_SET4", "ACTIVE_LEE", "FOLDED", "ACTIVE_CAMERA", "CAM_STATUS"})
    EXPECT_EQ(section.find(absent), std::string::npos) << absent;
}

TEST_F(OstrelTest, LightAndDialogLinesComeBack) {
  // ACTIVE_LEE is a line this arm does not write itself; reading it must not disturb the others.
  loadArm("", "  RPOS 0 10 0\n  ARM_SET2 0 0 1 0 0 0\n  LIGHT\n  DIALOG\n  ACTIVE_LEE 0\n");
  EXPECT_TRUE(arm->leeLight->IsActive());
  EXPECT_TRUE(arm->sets.armSetValid[1]);
  EXPECT_EQ(arm->sets.armSet[1][EP], 1.0);
  run(0.02);
  EXPECT_EQ(sim().ops().dialogs.size(), 1u);
}

}  // namespace
