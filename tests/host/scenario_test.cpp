// Reading and saving scenarios: what the host does not know is kept, and
// the same scenario saves to the same text.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_root.h"

namespace {

using test_support::TestRootFixture;

const char* kScenario =
    "BEGIN_DESC\n"
    "A box and a docked box.\n"
    "END_DESC\n"
    "\n"
    "BEGIN_ENVIRONMENT\n"
    "  System Sol\n"
    "  Date MJD 60000.25\n"
    "END_ENVIRONMENT\n"
    "\n"
    "BEGIN_FOCUS\n"
    "  Ship Dock\n"
    "END_FOCUS\n"
    "\n"
    "BEGIN_MYADDON\n"
    "  anything at all ; with a comment\n"
    "END_MYADDON\n"
    "\n"
    "BEGIN_SHIPS\n"
    "Dock:Box\n"
    "  STATUS Orbiting Earth\n"
    "  RPOS 1.5 -2 3\n"
    "  RVEL 0 0 0\n"
    "  AROT 10 20 30\n"
    "  XPDR 466\n"
    "  NAVFREQ 0 0\n"
    "END\n"
    "Cargo:box\n"
    "  STATUS Orbiting Earth\n"
    "  ATTACHED 0:0,dock\n"
    "END\n"
    "END_SHIPS\n";

TEST_F(TestRootFixture, ScenarioKeepsUnknownBlocksAndLinesAndSavesTheSameTextTwice) {
  loadScenarioText(kScenario);
  const std::string saved = saveScenarioText();
  EXPECT_NE(saved.find("BEGIN_MYADDON\n  anything at all ; with a comment\nEND_MYADDON\n"), std::string::npos);
  EXPECT_NE(saved.find("A box and a docked box.\n"), std::string::npos);
  EXPECT_NE(saved.find("  XPDR 466\n  NAVFREQ 0 0\nEND\n"), std::string::npos);
  EXPECT_NE(saved.find("Dock:Box\n  STATUS Orbiting Earth\n  RPOS 1.500000 -2.000000 3.000000\n"), std::string::npos);
  EXPECT_NE(saved.find("  AROT 10.000000 20.000000 30.000000\n"), std::string::npos);
  EXPECT_EQ(test_support::lineKeys(test_support::savedVessel(saved, "Cargo:box")), "STATUS RPOS RVEL AROT ATTACHED");
  EXPECT_NE(saved.find("  Date MJD 60000.25000000\n"), std::string::npos);
  EXPECT_EQ(vessel("cargo")->emptyMass, 100);

  // Load what was saved into a fresh simulation: the same text again.
  TearDown();
  SetUp();
  loadScenarioText(saved);
  EXPECT_EQ(saveScenarioText(), saved);
}

struct SavedLinesCase {
  const char* what;
  const char* lines;  // the cargo's, after its STATUS
  const char* keys;   // of the cargo's saved lines
};

// As the simulator writes a vessel: where it is, attached or not, then what
// it hangs on; its attitude mode only where it is not rotational (1).
const SavedLinesCase kSavedLines[] = {
    {"free", "  RPOS 0 0 3\n  RCSMODE 1\n", "STATUS RPOS RVEL AROT"},
    {"attached", "  ATTACHED 0:0,Dock\n  RCSMODE 1\n", "STATUS RPOS RVEL AROT ATTACHED"},
    {"attached in linear mode", "  ATTACHED 0:0,Dock\n  RCSMODE 2\n", "STATUS RPOS RVEL AROT ATTACHED RCSMODE"},
    {"free with attitude control off", "  RPOS 0 0 3\n  RCSMODE 0\n", "STATUS RPOS RVEL AROT RCSMODE"},
    {"on a point that is not there", "  RPOS 0 0 3\n  ATTACHED 0:7,Dock\n", "STATUS RPOS RVEL AROT ATTACHED"},
};

class SavedLines : public TestRootFixture, public ::testing::WithParamInterface<SavedLinesCase> {};

TEST_P(SavedLines, PlaceEveryVesselBeforeWhatItHangsOn) {
  const SavedLinesCase& c = GetParam();
  loadScenarioText("BEGIN_SHIPS\nDock:Box\n  RPOS 0 0 0\nEND\nCargo:Box\n  STATUS Orbiting Earth\n" +
                   std::string(c.lines) + "END\nEND_SHIPS\n");
  const std::string cargo = test_support::savedVessel(saveScenarioText(), "Cargo:Box");
  EXPECT_EQ(test_support::lineKeys(cargo), c.keys) << c.what;
  // The dock's child point, 2 m ahead of it, holds the cargo's pin, 1 m above its centre.
  EXPECT_NE(cargo.find("  RPOS 0.000000 0.000000 3.000000\n  RVEL 0.000000 0.000000 0.000000\n"), std::string::npos)
      << c.what << "\n" << cargo;
}

INSTANTIATE_TEST_SUITE_P(Host, SavedLines, ::testing::ValuesIn(kSavedLines));

TEST_F(TestRootFixture, FocusFallsBackToTheFirstVesselWithAModule) {
  loadScenarioText("BEGIN_SHIPS\nA:Box\nEND\nEND_SHIPS\n");
  EXPECT_EQ(sim().focus(), nullptr);  // no module vessel, no focus named
  EXPECT_EQ(sim().vessels().size(), 1u);
  EXPECT_EQ(sim().vessels()[0]->meshes.size(), 1u);
  ASSERT_NE(sim().vessels()[0]->meshes[0].mesh, nullptr);
  EXPECT_EQ(sim().vessels()[0]->meshes[0].mesh->mesh.groups.size(), 2u);
}

// The CAMERA block's mode is the view the run starts in, and a save writes
// the view of that moment; a mode the simulator does not know is a log line.
TEST_F(TestRootFixture, TheCameraBlocksModeIsTheViewTheRunStartsIn) {
  struct Case {
    const char* camera;  // the CAMERA block's lines
    bool internal;
    const char* saved;  // the MODE line saved; null: none
  };
  const Case cases[] = {
      {"  TARGET A\n  MODE Extern\n  BEGIN_PRESET\n  END_PRESET\n", false, "  MODE Extern\n  BEGIN_PRESET"},
      {"  MODE cockpit\n", true, "  MODE Cockpit\n"},
      {"  TARGET A\n", true, nullptr},
      {"  MODE Sideways\n", true, "  MODE Cockpit\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camera);
    TearDown();  // a simulation of its own
    SetUp();
    loadScenarioText(std::string("BEGIN_CAMERA\n") + c.camera + "END_CAMERA\nBEGIN_SHIPS\nA:Box\nEND\nEND_SHIPS\n");
    EXPECT_EQ(oapiCameraInternal(), c.internal);
    const std::string saved = saveScenarioText();
    if (c.saved) {
      EXPECT_NE(saved.find(c.saved), std::string::npos) << saved;
    } else {
      EXPECT_EQ(saved.find("MODE"), std::string::npos) << saved;
    }
  }
  const std::vector<std::string> log = test_support::logTexts(sim().log());
  const std::string ignored =
      dir + "/test.scn:2: camera mode \"Sideways\" is neither Cockpit nor Extern; the view is as without it";
  EXPECT_NE(std::find(log.begin(), log.end(), ignored), log.end());

  sim().ops().internalView = false;
  EXPECT_NE(saveScenarioText().find("  MODE Extern\n"), std::string::npos) << "the view of the moment is saved";
}

TEST_F(TestRootFixture, MissingModuleOrMeshIsALogLineAndTheVesselGoesOn) {
  // Names no file has, and names longer than the file system allows.
  const std::string longName(300, 'L');
  test_support::writeFile(options.root + "/Config/Vessels/Ghost.cfg",
                          "ClassName = Ghost\nModule = NoSuchModule\nMeshName = NoSuchMesh\nSize = 3\n");
  test_support::writeFile(options.root + "/Config/Vessels/Wraith.cfg",
                          "Module = " + longName + "\nMeshName = " + longName + "\n");
  loadScenarioText("BEGIN_SHIPS\nG:Ghost\n  ODD LINE\nEND\nW:Wraith\nEND\nEND_SHIPS\n");
  HostVessel* g = vessel("G");
  ASSERT_NE(g, nullptr);
  ASSERT_NE(vessel("W"), nullptr);
  EXPECT_EQ(g->module, nullptr);
  EXPECT_EQ(vessel("W")->module, nullptr);
  EXPECT_EQ(g->size, 3);
  const auto logged = [this](const std::string& text) {
    for (const auto& line : test_support::logTexts(sim().log()))
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  for (const std::string& name : {std::string("NoSuchModule"), longName})
    EXPECT_TRUE(logged("Module " + name + " not found")) << name;
  for (const std::string& name : {std::string("NoSuchMesh"), longName})
    EXPECT_TRUE(logged("Mesh not found: " + name)) << name;
  EXPECT_NE(saveScenarioText().find("  ODD LINE\n"), std::string::npos);
}

}  // namespace
