// Bad input the other host tests leave out: each gets an error naming the
// file and the line (0 for a fault of the whole file), and nothing else.
#include <gtest/gtest.h>

#include <string_view>

#include "test_root.h"

namespace {

using namespace std::string_view_literals;

using test_support::TestRootFixture;
using test_support::writeFile;

struct BadText {
  const char* what;
  const char* path;  // under the root; null: the scenario itself
  std::string_view text;  // NUL bytes and all
  int line;
};

const char* kBoxes = "BEGIN_SHIPS\nA:Box\nEND\nEND_SHIPS\n";

const BadText kBadTexts[] = {
    {"block without a name", nullptr, "BEGIN_\nEND_\nBEGIN_SHIPS\nEND_SHIPS\n", 1},
    {"date not a number", nullptr, "BEGIN_ENVIRONMENT\n  Date MJD soon\nEND_ENVIRONMENT\nBEGIN_SHIPS\nEND_SHIPS\n", 2},
    {"second ships block", nullptr, "BEGIN_SHIPS\nEND_SHIPS\nBEGIN_SHIPS\nEND_SHIPS\n", 3},
    {"no ships block", nullptr, "BEGIN_DESC\nonly words\nEND_DESC\n", 0},
    {"vessel header with a blank", nullptr, "BEGIN_SHIPS\nA B:Box\nEND\nEND_SHIPS\n", 2},
    // Saved, "ATTACHED 0:0,A\r" would read back as "A".
    {"vessel name with a carriage return", nullptr, "BEGIN_SHIPS\nA\r:Box\nEND\nEND_SHIPS\n", 2},
    {"vessel class with a control character", nullptr, "BEGIN_SHIPS\nA:Bo\vx\nEND\nEND_SHIPS\n", 2},
    {"point taken twice", nullptr,
     "BEGIN_SHIPS\nA:Box\nEND\nB:Box\n  ATTACHED 0:0,A\nEND\nC:Box\n  ATTACHED 0:0,A\nEND\nEND_SHIPS\n", 8},
    {"RVEL with a word", nullptr, "BEGIN_SHIPS\nA:Box\n  RVEL 0 zero 0\nEND\nEND_SHIPS\n", 3},
    {"config mass zero", "Config/Vessels/Box.cfg", "ClassName = Box\nMass = 0\n", 2},
    {"config size negative", "Config/Vessels/Box.cfg", "Size = -2 ; metres\n", 1},
    {"config end without begin", "Config/Vessels/Box.cfg", "ClassName = Box\nEND_ATTACHMENT\n", 2},
    {"config zero direction", "Config/Vessels/Box.cfg", "BEGIN_ATTACHMENT\nP 0 0 0 0 0 0 0 1 0\nEND_ATTACHMENT\n", 2},
    {"config camera offset of two numbers", "Config/Vessels/Box.cfg", "ClassName = Box\nCameraOffset = 0 1\n", 2},
    // A module would read such a line only up to the byte, and the host
    // would save it cut there.
    {"scenario line with a NUL byte", nullptr, "BEGIN_SHIPS\nA:Box\nEND\0 stays\nB:Box\nEND\nEND_SHIPS\n"sv, 3},
    {"config line with a NUL byte", "Config/Vessels/Box.cfg", "ClassName = Box\nMeshName = Box\0\n"sv, 2},
};

class BadTextTest : public TestRootFixture, public ::testing::WithParamInterface<BadText> {};

TEST_P(BadTextTest, NamesTheFileAndLine) {
  const BadText& bad = GetParam();
  if (bad.path) writeFile(options.root + "/" + bad.path, std::string(bad.text));
  try {
    loadScenarioText(bad.path ? kBoxes : std::string(bad.text));
    FAIL() << bad.what << ": no error";
  } catch (const host::InputError& e) {
    EXPECT_NE(e.file.find(bad.path ? bad.path : ".scn"), std::string::npos) << bad.what << ": " << e.what();
    EXPECT_EQ(e.line, bad.line) << bad.what << ": " << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Host, BadTextTest, ::testing::ValuesIn(kBadTexts));

// What a reader passes over is not a fault: unknown tags and comments in a
// config, a mesh without materials or textures.
TEST_F(TestRootFixture, UnknownConfigTagsAndBareMeshesAreRead) {
  writeFile(options.root + "/Config/Vessels/Box.cfg",
            "; a box\nClassName = Box ; the class\nMeshName = Box\nEngineFlame = big\nSize = 2\n");
  writeFile(options.root + "/Meshes/Box.msh", "MSHX1\nGROUPS 1\nLABEL lid\nGEOM 3 1\n0 0 0\n1 0 0\n0 0 1\n0 2 1\n");
  loadScenarioText(kBoxes);
  ASSERT_NE(vessel("A"), nullptr);
  EXPECT_EQ(vessel("A")->size, 2);
}

}  // namespace
