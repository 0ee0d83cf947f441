// Malformed scenario and config files: an error naming the file and
// the line, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "test_root.h"

namespace {

using test_support::TestRootFixture;
using test_support::writeFile;

// Feeds broken input to the scenario loader and checks the error it throws. Two tables drive two
// parameterised tests: a row of the first is a whole scenario text, while a row of the second
// writes one file under the root and then loads a small scenario that uses it. Either way loading
// has to throw host::InputError, whose file and line are compared with the row; a load that
// returns normally fails.
struct BadInput {
  const char* what;
  const char* scenario;
  const char* file;  // the file the error must name: "scn" or "cfg"
  int line;
  // File and line alone would not tell a loop from another bad ATTACHED line, so the loop rows
  // give this as well.
  const char* message = "";  // a part of the error's text
};

// Well formed in itself, so the error has to come from the config that the row wrote.
const char* kBoxes = "BEGIN_SHIPS\nA:Box\nEND\nEND_SHIPS\n";

const BadInput kBadInputs[] = {
    {"block without end", "BEGIN_DESC\nhello\n", "scn", 1},
    {"ships without end", "BEGIN_SHIPS\nA:Box\nEND\n", "scn", 1},
    {"vessel without END", "BEGIN_SHIPS\nA:Box\n  RPOS 0 0 0\nEND_SHIPS\n", "scn", 4},
    {"header without class", "BEGIN_SHIPS\nA\nEND\nEND_SHIPS\n", "scn", 2},
    {"class without config", "BEGIN_SHIPS\nA:Nothing\nEND\nEND_SHIPS\n", "scn", 2},
    {"RPOS short", "BEGIN_SHIPS\nA:Box\n  RPOS 1 2\nEND\nEND_SHIPS\n", "scn", 3},
    {"AROT not a number", "BEGIN_SHIPS\nA:Box\n  AROT 1 x 3\nEND\nEND_SHIPS\n", "scn", 3},
    {"ATTACHED to nobody", "BEGIN_SHIPS\nA:Box\n  ATTACHED 0:0,Nobody\nEND\nEND_SHIPS\n", "scn", 3},
    {"ATTACHED to itself", "BEGIN_SHIPS\nA:Box\n  ATTACHED 0:0,A\nEND\nEND_SHIPS\n", "scn", 3, "a loop"},
    {"ATTACHED in a loop of two",
     "BEGIN_SHIPS\nA:Box\n  ATTACHED 0:0,B\nEND\nB:Box\n  ATTACHED 0:0,A\nEND\nEND_SHIPS\n", "scn", 6,
     "a loop: B cannot hang on A"},
    {"ATTACHED in a loop of three",
     "BEGIN_SHIPS\nA:Box\n  ATTACHED 0:0,C\nEND\nB:Box\n  ATTACHED 0:0,A\nEND\n"
     "C:Box\n  ATTACHED 0:0,B\nEND\nEND_SHIPS\n",
     "scn", 9, "a loop: C cannot hang on B"},
    {"ATTACHED malformed", "BEGIN_SHIPS\nA:Box\n  ATTACHED 99999999999999999999:0,A\nEND\nEND_SHIPS\n", "scn", 3},
    {"text outside blocks", "hello\nBEGIN_SHIPS\nEND_SHIPS\n", "scn", 1},
    {"two vessels one name", "BEGIN_SHIPS\nA:Box\nEND\na:Box\nEND\nEND_SHIPS\n", "scn", 4},
};

class BadScenario : public TestRootFixture, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadScenario, NamesTheFileAndLine) {
  const BadInput& bad = GetParam();
  try {
    loadScenarioText(bad.scenario);
    FAIL() << bad.what << ": no error";
  } catch (const host::InputError& e) {
    EXPECT_NE(e.file.find(bad.file), std::string::npos) << bad.what << ": " << e.what();
    EXPECT_EQ(e.line, bad.line) << bad.what << ": " << e.what();
    EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << bad.what << ": " << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Host, BadScenario, ::testing::ValuesIn(kBadInputs));

struct BadFile {
  const char* what;
  const char* path;  // under the root
  const char* text;
  int line;
};

const BadFile kBadFiles[] = {
    {"config attachment short", "Config/Vessels/Box.cfg", "ClassName = Box\nBEGIN_ATTACHMENT\nP 0 1 0 0 1 0\nEND_ATTACHMENT\n", 3},
    {"config attachment unclosed", "Config/Vessels/Box.cfg", "ClassName = Box\nBEGIN_ATTACHMENT\n", 2},
    {"config size not a number", "Config/Vessels/Box.cfg", "Size = big\n", 1},
    {"config module escapes its folder", "Config/Vessels/Box.cfg", "Module = ../../bin/evil\n", 1},
};

class BadDataFile : public TestRootFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadDataFile, NamesTheFileAndLine) {
  const BadFile& bad = GetParam();
  // Has to come before the load, which is what reads the config.
  writeFile(options.root + "/" + bad.path, bad.text);
  try {
    loadScenarioText(kBoxes);
    FAIL() << bad.what << ": no error";
  } catch (const host::InputError& e) {
    EXPECT_NE(e.file.find(bad.path), std::string::npos) << bad.what << ": " << e.what();
    EXPECT_EQ(e.line, bad.line) << bad.what << ": " << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Host, BadDataFile, ::testing::ValuesIn(kBadFiles));

}  // namespace
