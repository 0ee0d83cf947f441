// The scenario line functions modules call: reading stops at END, lines come
// stripped, writers use the simulator's layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "number_text.h"
#include "OrbiterAPI.h"
#include "test_root.h"

namespace {

using test_support::TestRootFixture;

// Drives the scenario calls through a HostScenarioFile with either its lines pointer set, for
// reading, or its out pointer, for writing, so results are compared in memory. The other tests
// hold host::fixedPoint to snprintf's text and check which fields of an AnimState sscan_state
// overwrites.
TEST_F(TestRootFixture, NextLineStripsCommentsAndBlanksAndStopsAtEnd) {
  sim();
  const std::vector<host::ScenarioLine> lines = {
      {1, "  ARM_STATUS 1 2 3 ; joints\r"}, {2, "\t\tLIGHT\t"}, {3, ""}, {4, "  end  "}, {5, "NEVER"}};
  HostScenarioFile file;
  file.lines = &lines;
  char* line = nullptr;
  ASSERT_TRUE(oapiReadScenario_nextline(&file, line));
  EXPECT_STREQ(line, "ARM_STATUS 1 2 3");
  ASSERT_TRUE(oapiReadScenario_nextline(&file, line));
  EXPECT_STREQ(line, "LIGHT");
  ASSERT_TRUE(oapiReadScenario_nextline(&file, line));
  // A blank line comes back as true with an empty string, so callers must not take "" for the end.
  EXPECT_STREQ(line, "");
  // The padded, lower-case "end" counts as END, and asking again must not move on to "NEVER".
  EXPECT_FALSE(oapiReadScenario_nextline(&file, line));
  EXPECT_FALSE(oapiReadScenario_nextline(&file, line));
}

TEST_F(TestRootFixture, WritersUseTheSimulatorsLayout) {
  sim();
  std::string out;
  HostScenarioFile file;
  file.out = &out;
  // The light text brings its own two spaces because oapiWriteLine adds no indent, unlike the
  // keyword writers.
  char status[] = "ARM_STATUS", statusValue[] = "1.000000 2.000000", lee[] = "ACTIVE_LEE", folded[] = "FOLDED",
       light[] = "  LIGHT", number[] = "F";
  oapiWriteScenario_string(&file, status, statusValue);
  oapiWriteScenario_int(&file, lee, 1);
  WriteScenario_state(&file, folded, AnimState{AnimState::OPEN, 1.0});
  oapiWriteLine(&file, light);
  // Up to six decimals are written and trailing zeros dropped, but one digit stays after the
  // point: 100.0 gives "100.0" and 1e-7 rounds to "0.0".
  for (const double value : {1.0, 0.25, -3.140001, 100.0, 1e-7, 2.5e6}) oapiWriteScenario_float(&file, number, value);
  EXPECT_EQ(out,
            "  ARM_STATUS 1.000000 2.000000\n  ACTIVE_LEE 1\n  FOLDED 1 1.0000\n  LIGHT\n"
            "  F 1.0\n  F 0.25\n  F -3.140001\n  F 100.0\n  F 0.0\n  F 2500000.0\n");
}

// Saved numbers are written without printf, but must read as printf's.
TEST(FixedPoint, WritesAsPrintfDoes) {
  const double values[] = {0.0, -0.0, -1e-9, 1.0, -3.140001, 0.0000005, 0.0000015, 2.5e-7, 1234567.8900005,
                           6.371e6, -4.2e10, 1e300, -std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(), 0.1 + 0.2, std::nan(""),
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const int decimals : {0, 3, 6, 8})
    for (const double value : values) {
      // The longest text is the lowest double with 8 decimals: a sign, 309 digits, a point, 8
      // digits and the terminator, 320 characters.
      char expected[512];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
      EXPECT_EQ(host::fixedPoint(value, decimals), expected) << value << " with " << decimals << " decimals";
    }
}

TEST_F(TestRootFixture, StateScanKeepsWhatDoesNotParse) {
  sim();
  struct Case {
    const char* text;
    AnimState::Action action;
    double pos;
  } cases[] = {{"0 0.0000", AnimState::CLOSED, 0.0},
               {"3 0.25", AnimState::OPENING, 0.25},
               {"", AnimState::OPEN, 1.0},
               {"x 0.5", AnimState::OPEN, 0.5},
               {"99999999999999999999 0.5", AnimState::OPEN, 0.5},
               {"7 nan", AnimState::OPEN, 1.0}};
  for (const Case& c : cases) {
    // Starting from OPEN at 1.0 makes a kept field visible. The fields are judged apart: "x 0.5"
    // keeps the action yet takes 0.5, while "7 nan" changes neither.
    AnimState state{AnimState::OPEN, 1.0};
    std::string text = c.text;
    sscan_state(text.data(), state);
    EXPECT_EQ(state.action, c.action) << c.text;
    EXPECT_EQ(state.pos, c.pos) << c.text;
  }
}

}  // namespace
