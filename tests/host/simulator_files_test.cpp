// The simulator's own file forms: each small fixture loads, runs a frame and
// saves with nothing lost, and the saved text saves again unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_root.h"

namespace {

using test_support::TestRootFixture;
using test_support::writeFile;

// Runs a table of scenarios, some with data files of their own, through load, step, save and
// reload on the root the fixture builds. A case's files go over that root, so they must be written
// after SetUp and before the scenario loads. Two single tests then check how configs and meshes
// are looked up, and what becomes of an attachment that cannot be made.
struct DataFile {
  const char* path;  // under the root
  const char* text;
};

struct SimulatorFileCase {
  const char* what;
  std::vector<DataFile> files;
  std::string scenario;
  // Matched as plain substrings, so the line breaks inside a text also prove that its lines stay
  // next to each other and in order.
  std::vector<std::string> kept;  // texts the saved scenario holds
};

// Must stay above kCases, which joins it into its scenarios: globals in one file are initialised
// in the order they are defined.
const std::string kShips = "BEGIN_SHIPS\nA:Box\n  STATUS Orbiting Earth\nEND\nEND_SHIPS\n";

// The byte-order mark is a literal of its own because "\xBF" would otherwise swallow the B and E
// of BEGIN as hex digits. In the last case a Box has one point on each side, both numbered 0, so
// 0:7 fails on A's side and 5:0 on the child's own.
const SimulatorFileCase kCases[] = {
    {"an MFD block ends at the keyword alone",
     {},
     "BEGIN_MFD Left\n  TYPE Orbit\n  PROJ Ship\nEND_MFD\n" + kShips,
     {"BEGIN_MFD Left\n  TYPE Orbit\n  PROJ Ship\nEND_MFD\n"}},
    {"a plug-in block ends at END",
     {},
     "BEGIN_ExtMFD\n  mode 1\nEND\n" + kShips,
     {"BEGIN_ExtMFD\n  mode 1\nEND\n"}},
    {"the camera block holds a preset block",
     {},
     "BEGIN_CAMERA\n  TARGET A\n  BEGIN_PRESET\n    Ground Earth 0 0 10\n  END_PRESET\nEND_CAMERA\n" + kShips,
     {"  BEGIN_PRESET\n    Ground Earth 0 0 10\n  END_PRESET\nEND_CAMERA\n"}},
    {"a vessel header without a class has the class of its name",
     {},
     "BEGIN_SHIPS\nBox\n  STATUS Orbiting Earth\nEND\nEND_SHIPS\n",
     {"Box:Box\n"}},
    {"a byte-order mark starts the file",
     {},
     "\xEF\xBB\xBF" "BEGIN_DESC\nwith a mark\nEND_DESC\n" + kShips,
     {"BEGIN_DESC\nwith a mark\nEND_DESC\n"}},
    {"config lines of other readers are passed over",
     {{"Config/Vessels/Box.cfg",
       "ClassName = Box\nSize = 3\nBEGIN_DOCKLIST\n0 0 2  0 0 1  0 1 0\nEND_DOCKLIST\nMeshName = Box\n"
       "END_PARSE\nSize = 99\nlocal x = function() end\n"}},
     kShips,
     {"A:Box\n"}},
    {"mesh names are blind to case and take '\\' for folders",
     {{"Config/Vessels/Box.cfg", "ClassName = Box\nMeshName = parts\\BIG_box\n"},
      {"Meshes/Parts/Big_Box.msh", "MSHX1\nGROUPS 1\nGEOM 3 1 ; LDEF Material#1 1\n0 0 0\n1 0 0\n0 0 1\n0 2 1\n"}},
     kShips,
     {"A:Box\n"}},
    {"an ATTACHED line naming a point a missing module would make",
     {},
     "BEGIN_SHIPS\nA:Box\n  STATUS Orbiting Earth\nEND\nB:Box\n  STATUS Orbiting Earth\n  ATTACHED 0:7,A\nEND\n"
     "C:Box\n  STATUS Orbiting Earth\n  ATTACHED 5:0,A\nEND\nEND_SHIPS\n",
     {"  ATTACHED 0:7,A\nEND\n", "  ATTACHED 5:0,A\nEND\n"}},
};

class SimulatorFiles : public TestRootFixture, public ::testing::WithParamInterface<SimulatorFileCase> {};

TEST_P(SimulatorFiles, LoadRunAndSaveWithNothingLost) {
  const SimulatorFileCase& c = GetParam();
  const auto writeFiles = [&] {
    for (const DataFile& file : c.files) writeFile(options.root + "/" + file.path, file.text);
  };
  writeFiles();
  loadScenarioText(c.scenario);
  sim().step(0.02);
  const std::string saved = saveScenarioText();
  for (const std::string& text : c.kept) EXPECT_NE(saved.find(text), std::string::npos) << c.what << "\n" << saved;
  // The second load needs a fresh simulation. SetUp also puts the stock Box.cfg back, so the
  // case's files have to be written again before loading.
  TearDown();
  SetUp();
  writeFiles();
  loadScenarioText(saved);
  // Compared with the first save, not with the case's scenario, since saving may reword the input:
  // the header "Box" becomes "Box:Box".
  EXPECT_EQ(saveScenarioText(), saved) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Host, SimulatorFiles, ::testing::ValuesIn(kCases));

TEST_F(TestRootFixture, ConfigsAndMeshesAreFoundAsTheSimulatorFindsThem) {
  writeFile(options.root + "/Config/Vessels/Box.cfg",
            "ClassName = Box\nSize = 3\nBEGIN_DOCKLIST\n0 0 2\nEND_DOCKLIST\nEND_PARSE\nSize = 99\n"
            "MeshName = other\n");
  writeFile(options.root + "/Config/Vessels/Crate.cfg", "ClassName = Crate\nMeshName = parts\\BIG_box\n");
  // The path climbs out of Meshes to a file that does exist, the Box config.
  writeFile(options.root + "/Config/Vessels/Stray.cfg", "ClassName = Stray\nMeshName = ..\\Config\\Vessels\\Box\n");
  writeFile(options.root + "/Meshes/Parts/Big_Box.msh",
            "MSHX1\nGROUPS 1\nGEOM 3 1 ; LDEF Material#1 1\n0 0 0\n1 0 0\n0 0 1\n0 2 1\n");
  loadScenarioText("BEGIN_SHIPS\nA:Box\nEND\nB:Crate\nEND\nC:Stray\nEND\nEND_SHIPS\n");
  EXPECT_EQ(vessel("A")->size, 3) << "the config is read up to END_PARSE";
  ASSERT_EQ(vessel("B")->meshes.size(), 1u);
  ASSERT_NE(vessel("B")->meshes[0].mesh, nullptr);
  // One group tells this mesh from the fixture's Box.msh, which has two.
  EXPECT_EQ(vessel("B")->meshes[0].mesh->mesh.groups.size(), 1u);
  // A name never reaches outside the meshes' folder.
  EXPECT_TRUE(vessel("C")->meshes.empty() || vessel("C")->meshes[0].mesh == nullptr);
}

// B names point 7 on A, whose only child-side point is 0. Its own position, y = 9, must survive
// the failed attachment, and the log line is matched whole, so its wording is part of the test.
TEST_F(TestRootFixture, AnAttachmentToAPointThatIsNotThereIsALogLineAndTheChildStaysFree) {
  loadScenarioText("BEGIN_SHIPS\nA:Box\nEND\nB:Box\n  RPOS 0 9 0\n  ATTACHED 0:7,A\nEND\nEND_SHIPS\n");
  EXPECT_EQ(vessel("B")->parent(), nullptr);
  EXPECT_EQ(vessel("B")->pos.y, 9);
  const auto log = test_support::logTexts(sim().log());
  EXPECT_NE(std::find(log.begin(), log.end(), "ATTACHED 0:7,A: A has no point 7 for B to hang on; it stays free"),
            log.end());
}

}  // namespace
