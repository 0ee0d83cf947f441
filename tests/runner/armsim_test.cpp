// The runner end to end: its command line, its exit codes, and that a
// malformed input leaves no file behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "script.h"
#include "text_files.h"

namespace {

namespace fs = std::filesystem;

using test_support::readFile;
using test_support::writeFile;


// What one run of a program left behind: its exit status, or -1 if it did not exit normally, and
// all it wrote to standard output and standard error.
struct Result {
  int status;
  std::string out, err;
};

// A folder of its own as the working directory, with a data root holding
// one module-less vessel class and a scenario "Demo".
class Armsim : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder carries the test's name, so tests running side by side do not share files. It is
    // emptied first, because many tests check that a file does not exist.
    dir = ::testing::TempDir() + "armsim_runner_" + info->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    root = dir + "/root";
    writeFile(root + "/Config/Vessels/Plate.cfg", "ClassName = Plate\nMeshName = Plate\n");
    // One group with three vertices and a single triangle.
    writeFile(root + "/Meshes/Plate.msh",
              "MSHX1\nGROUPS 1\nGEOM 3 1\n0 0 0\n2 0 0\n0 2 0\n0 2 1\nMATERIALS 0\nTEXTURES 0\n");
    // The saved dates checked below count from this one. A day has 86400 s, so 51 frames of 0.02
    // s, 1.02 s in all, add 0.00001181.
    writeFile(root + "/Scenarios/Demo.scn",
              "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\n"
              "BEGIN_SHIPS\nPlate:Plate\n  RPOS 1 2 3\nEND\nEND_SHIPS\n");
  }

  Result armsim(const std::string& args) { return runProgram(ARMSIM_PATH, args); }

  Result runProgram(const std::string& program, const std::string& args) {
    // The shell changes into the test's folder first, so relative names in the arguments and the
    // default armsim.log land there. The arguments are not quoted, so the shell splits them at
    // blanks.
    const std::string command =
        "cd " + dir + " && " + program + " " + args + " > " + dir + "/out.txt 2> " + dir + "/err.txt";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A program ended by a signal gives -1,
    // which no test expects, so a crash cannot pass for an error exit.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir + "/out.txt"), readFile(dir + "/err.txt")};
  }

  std::string dir, root;
};

// A build without the console still knows the command, and says how to get it.
TEST_F(Armsim, ServeWithoutTheConsoleSaysHowToBuildIt) {
  // The last case has no scenario, yet it must get the same message: the absent console is
  // reported, not the missing argument.
  for (const std::string args : {"serve Demo", "serve Demo --port 9000 --record x.txt", "serve"}) {
    SCOPED_TRACE(args);
    const Result r = runProgram(ARMSIM_WITHOUT_CONSOLE_PATH, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("built without the console (configure with the preset `console`)"), std::string::npos)
        << r.err;
  }
  // The help still lists the command and marks it as not built in, and asking for help is no
  // error.
  const Result help = runProgram(ARMSIM_WITHOUT_CONSOLE_PATH, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("serve"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("not built in"), std::string::npos) << help.out;
}

TEST_F(Armsim, HelpSaysTheConsoleIsBuiltIn) {
  const Result help = armsim("--help");
  EXPECT_NE(help.out.find("(built in)"), std::string::npos) << help.out;
}

// The default root is the one found beside the runner: here the build's.
TEST_F(Armsim, HelpShowsEveryOptionAndItsDefault) {
  const Result r = armsim("run --help");
  EXPECT_EQ(r.status, 0) << r.err;
  // Each text is looked for by itself, so the help's layout and order may change freely. The
  // default root is compared in canonical form, without ".." or symbolic links.
  const std::vector<std::string> texts = {"SCENARIO", "--root", "../share/armsim from the folder armsim is in",
                                          "else ../root", fs::weakly_canonical(ARM_DATA_ROOT).string(), "--script",
                                          "--until", "one frame after", "--dt", "0.02", "--save", "--telemetry", "--log",
                                          "armsim.log", "--no-sound", "--no-visuals"};
  for (const std::string& text : texts)
    EXPECT_NE(r.out.find(text), std::string::npos) << text << " missing from:\n" << r.out;
}

// The line of TEXT that starts with two blanks and WORD (a table's row);
// empty when there is none.
std::string row(const std::string& text, const std::string& word) {
  // The match begins at the newline before the row, so the substring starts one further on and its
  // length leaves that newline out. The blank after the word keeps "key" from matching a row for
  // "keys". If the text ends without a newline, substr stops at its end.
  const std::size_t start = text.find("\n  " + word + " ");
  return start == std::string::npos ? "" : text.substr(start + 1, text.find('\n', start + 1) - start - 1);
}

// The verbs' table, every key name, and where the control names are.
TEST_F(Armsim, RunHelpIsTheScriptReference) {
  const Result r = armsim("run --help");
  ASSERT_EQ(r.status, 0) << r.err;
  // The expected table comes from the host's own list of verbs, so a verb added there without a
  // row in the help fails here.
  for (const host::VerbHelp& verb : host::verbHelp()) {
    const std::string line = row(r.out, verb.name);
    const std::string effect = verb.effect;
    // The arguments are searched with two blanks on either side, so they must stand as a whole
    // cell and not as part of a longer one.
    EXPECT_NE(line.find(std::string("  ") + verb.arguments + "  "), std::string::npos) << verb.name << ":\n" << r.out;
    // The row must end with the effect. std::min keeps the subtraction from wrapping around when
    // the row is shorter than the effect, as an empty one is, so the comparison fails instead of
    // substr throwing.
    EXPECT_EQ(line.substr(line.size() - std::min(line.size(), effect.size())), effect) << line;
  }
  // The key names fill the lines after "KEY:", up to a blank line.
  const std::size_t keys = r.out.find('\n', r.out.find("\nKEY:") + 1);
  // The slice runs from the end of the "KEY:" line to the next blank line. Reading it word by word
  // makes the line breaks between the names irrelevant.
  std::istringstream keyWords(r.out.substr(keys, r.out.find("\n\n", keys) - keys));
  const std::vector<std::string> listed{std::istream_iterator<std::string>(keyWords),
                                        std::istream_iterator<std::string>()};
  EXPECT_EQ(listed, host::keyNames());
  EXPECT_NE(r.out.find("IDC_GRAPPLE"), std::string::npos);
  EXPECT_NE(r.out.find("armsim controls [CLASS]"), std::string::npos);
}

TEST_F(Armsim, UsageErrorsExitWith2) {
  // The step must be finite and above 0, the end time and the clearance must be numbers and not
  // negative. An end time of 0 is allowed, and the round-trip test uses it.
  for (const char* args : {"", "fly Demo", "run", "run Demo --dt 0", "run Demo --dt nan", "run Demo --dt inf",
                           "run Demo --until -1", "run Demo --until x", "run Demo --bogus", "run Demo extra",
                           "run Demo --clearance -0.1", "run Demo --clearance nan", "run Demo --clearance"}) {
    // The root is added behind the arguments, so the `--clearance` without a value is followed by
    // another option and not by the end of the line.
    const Result r = armsim(std::string(args) + " --root " + root);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
    EXPECT_FALSE(r.err.empty()) << args;
  }
}

TEST_F(Armsim, MalformedInputExitsWith2AndWritesNothing) {
  // The faulty line is the second, so the expected "bad.script:2:" also checks the line count.
  writeFile(dir + "/bad.script", "0 focus Plate\n1 key down NOKEY\n");
  writeFile(dir + "/ghost.script", "# focus on a vessel the scenario lacks\n0.5 focus Ghost\n");
  writeFile(dir + "/good.script", "0 focus Plate\n");
  writeFile(dir + "/Bad.scn", "BEGIN_SHIPS\nPlate:NoSuchClass\nEND\nEND_SHIPS\n");
  // A log from an earlier run, whose content must survive a run that is refused.
  writeFile(dir + "/old.log", "kept\n");
  // A folder named like a script: it exists, so a check for existence alone would let it through.
  fs::create_directories(dir + "/folder.script");
  struct Case {
    const char* args;
    const char* message;
  };
  for (const Case& c :
       {Case{"Demo --script bad.script", "bad.script:2:"}, Case{"Demo --script ghost.script", "ghost.script:2:"},
        Case{"Demo --script missing.script", "missing.script"},
        Case{"Demo --script folder.script", "folder.script: a folder, not a file"},
        Case{"NoSuchScenario --script good.script", "NoSuchScenario"},
        Case{"Bad.scn --script good.script", "Bad.scn:2:"}}) {
    const Result r = armsim(std::string("run ") + c.args + " --root " + root + " --save saved.scn");
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    // Even the log is absent, so the input has to be checked before any output file is opened.
    EXPECT_FALSE(fs::exists(dir + "/armsim.log")) << c.args;
    EXPECT_FALSE(fs::exists(dir + "/saved.scn")) << c.args;
    // The same input again, now with a log that already exists. Opening it for writing too early
    // would empty it.
    armsim(std::string("run ") + c.args + " --root " + root + " --log old.log");
    EXPECT_EQ(readFile(dir + "/old.log"), "kept\n") << c.args;
  }
}

TEST_F(Armsim, RunsUntilOneFrameAfterTheLastActionAndSaves) {
  // The last line is due at 0.2 s, before the two above it: a script need not be in order of time,
  // and messages still give the line's place in the file.
  writeFile(dir + "/run.script",
            "# a save half way and a picture at the end\n"
            "0.5 save half.scn\n"
            "1 picture scene.svg\n"
            "0.2 type nobody asked\n");
  const Result r = armsim("run Demo --root " + root + " --script run.script --save end.scn --no-sound");
  // The unanswered `type` is only a warning, so the status stays 0.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("saved: end.scn"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("log: armsim.log"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("run.script:4: no input box is open"), std::string::npos) << r.err;
  // The end is taken from the latest action, the picture at 1 s, so no action may be reported as
  // left over.
  EXPECT_EQ(r.err.find("not run"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir + "/half.scn"));
  EXPECT_NE(readFile(dir + "/scene.svg").find("fill-rule:nonzero"), std::string::npos);
  // 51 frames of 0.02 s: the last action runs before the frame at 1.00.
  EXPECT_NE(readFile(dir + "/end.scn").find("Date MJD 51544.50001181"), std::string::npos)
      << readFile(dir + "/end.scn");
  // The log gives the path the name "Demo" was resolved to under the root.
  const std::string log = readFile(dir + "/armsim.log");
  EXPECT_NE(log.find("Scenario " + root + "/Scenarios/Demo.scn loaded"), std::string::npos) << log;
  EXPECT_NE(log.find("Scenario saved: end.scn"), std::string::npos) << log;
}

// Actions due after --until would never run: the run says so, and stands.
TEST_F(Armsim, ActionsAfterTheEndOfTheRunAreAWarning) {
  writeFile(dir + "/late.script", "0.5 save half.scn\n# too late:\n3 picture late.svg\n2 save late.scn\n");
  const Result r = armsim("run Demo --root " + root + " --script late.script --until 1 --save end.scn --no-sound");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string warning =
      "late.script:4: 2 script actions from t=2 s on not run: the run ended at --until 1 s";
  EXPECT_NE(r.err.find("warning: " + warning + "\n"), std::string::npos) << r.err;
  EXPECT_NE(readFile(dir + "/armsim.log").find(warning), std::string::npos);
  // The save at 0.5 s and the one at the end of the run are both made; only the late ones are
  // missing.
  EXPECT_TRUE(fs::exists(dir + "/half.scn"));
  EXPECT_TRUE(fs::exists(dir + "/end.scn"));
  EXPECT_FALSE(fs::exists(dir + "/late.scn"));
}

// Under --strict any warning fails the run with a status of its own, once
// the run has done all it was asked to; --version names the release.
TEST_F(Armsim, StrictMakesAWarningFailTheRunAndVersionNamesTheRelease) {
  // No input box is open at the start, so this one action gives exactly one warning.
  writeFile(dir + "/typing.script", "0 type 5\n");
  for (const bool strict : {false, true}) {
    const Result r = armsim("run Demo --root " + root + " --script typing.script --save end.scn --no-sound" +
                            (strict ? " --strict" : ""));
    // Status 3 keeps a strict failure apart from 2, a mistake in the input, and 1, a file that
    // could not be written.
    EXPECT_EQ(r.status, strict ? 3 : 0) << r.err;
    EXPECT_NE(r.err.find("warning: typing.script:1: no input box is open"), std::string::npos) << r.err;
    // The closing count must be there with --strict and must not be there without it, hence the
    // comparison with the flag.
    EXPECT_EQ(r.err.find("1 warning under --strict") != std::string::npos, strict) << r.err;
    // The save is checked in both rounds, as a strict run fails only after its work is done.
    EXPECT_TRUE(fs::exists(dir + "/end.scn"));
  }
  const Result version = armsim("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("armsim ") + ARMSIM_VERSION + "\n");
}

// A library in a module's place that is no vessel module: the vessel goes
// on as a generic one from its config, and the operator is told.
TEST_F(Armsim, AModuleWithoutEntryPointsIsAWarningAndAGenericVessel) {
  // copy_file does not make the target's folder, so it has to exist first.
  fs::create_directories(root + "/Modules");
  // The configuration's "Module = Entryless" stands for the file libEntryless.so in the root's
  // Modules folder.
  fs::copy_file(ENTRYLESS_MODULE_PATH, root + "/Modules/libEntryless.so");
  writeFile(root + "/Config/Vessels/Crate.cfg", "ClassName = Crate\nModule = Entryless\nMeshName = Plate\n");
  writeFile(dir + "/Crate.scn", "BEGIN_SHIPS\nBox:Crate\n  RPOS 1 2 3\nEND\nEND_SHIPS\n");
  const Result r = armsim("run Crate.scn --root " + root + " --save end.scn --no-sound");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.err.find("warning: module Entryless has no ovcInit/ovcExit: vessel class Crate goes on as a generic vessel"),
      std::string::npos)
      << r.err;
  EXPECT_NE(readFile(dir + "/armsim.log").find("module Entryless has no ovcInit/ovcExit"), std::string::npos);
  // The vessel is saved under its own class and with its position, so falling back to a generic
  // vessel loses neither.
  EXPECT_NE(readFile(dir + "/end.scn").find("Box:Crate\n  STATUS Orbiting Earth\n  RPOS 1.000000 2.000000"),
            std::string::npos);
}

// A scenario the file system refuses (a name longer than a file name may be,
// a folder that is not there) ends the run with status 1 and the file's name,
// and leaves nothing half written.
TEST_F(Armsim, ASaveThatCannotBeWrittenFailsTheRunNamingTheFile) {
  // The name is 302 characters long, while Linux file systems commonly stop at 255.
  const std::string tooLong = "x." + std::string(300, 'y');
  for (const std::string& name : {tooLong, std::string("nowhere/saved.scn")}) {
    writeFile(dir + "/save.script", "0.5 save " + name + "\n");
    const Result r = armsim("run Demo --root " + root + " --script save.script --no-sound");
    EXPECT_EQ(r.status, 1) << name << "\n" << r.err;
    EXPECT_NE(r.err.find(name + ": cannot write the file"), std::string::npos) << r.err;
    // Neither the target's beginning "x.y" nor a name containing ".armsim-" may be left in the
    // folder.
    for (const auto& entry : fs::directory_iterator(dir)) {
      EXPECT_EQ(entry.path().filename().string().find("x.y"), std::string::npos) << entry.path();
      EXPECT_EQ(entry.path().filename().string().find(".armsim-"), std::string::npos) << entry.path();
    }
  }
}

TEST_F(Armsim, RunsOneFrameWithoutAScriptAndUntilWhenAsked) {
  // Here the scenario is given by its path. With neither a script nor --until the run lasts one
  // frame: 0.02 / 86400 adds 0.00000023 to the date.
  ASSERT_EQ(armsim("run " + root + "/Scenarios/Demo.scn --root " + root + " --save one.scn").status, 0);
  EXPECT_NE(readFile(dir + "/one.scn").find("Date MJD 51544.50000023"), std::string::npos);
  // Now it is given by its file name under the root. Four frames of 0.5 s make 2 s, and 2 / 86400
  // adds 0.00002315.
  ASSERT_EQ(armsim("run Demo.scn --root " + root + " --until 2 --dt 0.5 --save two.scn --log two.log").status, 0);
  EXPECT_NE(readFile(dir + "/two.scn").find("Date MJD 51544.50002315"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir + "/two.log"));
}

// Classes that cannot show a dialog's controls are the operator's mistake.
TEST_F(Armsim, ControlsOfAClassWithoutAModuleAreAnError) {
  fs::create_directories(root + "/Modules");
  fs::copy_file(ENTRYLESS_MODULE_PATH, root + "/Modules/libEntryless.so");
  writeFile(root + "/Config/Vessels/Crate.cfg", "ClassName = Crate\nModule = Entryless\n");
  // This class names a module that has no file at all, while Crate's module is found but lacks the
  // entry points. The two must be told apart.
  writeFile(root + "/Config/Vessels/Ghost.cfg", "ClassName = Ghost\nModule = NoSuchModule\n");
  struct Case {
    const char* className;
    std::string message;
  };
  for (const Case& c : {Case{"Nobody", "Nobody: no such vessel class: no Nobody.cfg in " + root + "/Config/Vessels or"}, Case{"Plate", "class Plate has no module"},
                        Case{"Crate", "Crate.cfg: module Entryless has no ovcInit/ovcExit"},
                        Case{"Ghost", "Ghost.cfg: Module NoSuchModule not found"}}) {
    const Result r = armsim(std::string("controls ") + c.className + " --root " + root);
    EXPECT_EQ(r.status, 2) << c.className << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The message goes to standard error only, so standard output redirected to a file stays
    // empty.
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // With the two faulty classes gone only Plate is left. Listing every class and finding no dialog
  // is an answer, not an error, so the status is 0.
  fs::remove(root + "/Config/Vessels/Crate.cfg");
  fs::remove(root + "/Config/Vessels/Ghost.cfg");
  const Result none = armsim("controls --root " + root);
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_NE(none.out.find("has a dialog"), std::string::npos) << none.out;
}

// Each arm's dialog from the build's data root, one aligned table each:
// id, name, text and what the control does.
TEST_F(Armsim, ControlsListsEachArmsDialogFromItsModule) {
  // Needs the built module in the data root; without it the test is skipped, not failed.
  if (!fs::exists(std::string(ARM_DATA_ROOT) + "/Modules/libOstrel.so"))
    GTEST_SKIP() << "the data root has not been assembled";
  const Result all = armsim("controls");
  ASSERT_EQ(all.status, 0) << all.err;
  const std::size_t ostrel = all.out.find("Ostrel (module Ostrel), dialog 102 \"Ostrel Controls\":\n");
  const std::size_t tavrik = all.out.find("Tavrik (module TavrikD), dialog 102 \"Tavrik Controls\":\n");
  ASSERT_NE(ostrel, std::string::npos) << all.out;
  ASSERT_NE(tavrik, std::string::npos) << all.out;
  // Cutting the Ostrel table out this way relies on Ostrel being listed before Tavrik. In the
  // other order the length would wrap around and the slice would run on to the end.
  const std::string ostrelTable = all.out.substr(ostrel, tavrik - ostrel);
  const std::string tavrikTable = all.out.substr(tavrik);
  EXPECT_EQ(all.out.find("IDC_UNNAMED_GROUP"), std::string::npos) << all.out;

  const std::string header = row(tavrikTable, "id");
  const std::string grapple = row(tavrikTable, "1035");
  ASSERT_FALSE(grapple.empty()) << tavrikTable;
  // Each heading is paired with the start of its cell in the grapple row, and both must begin at
  // the same position for the table to be aligned.
  const struct {
    const char* heading;
    const char* cell;
  } columns[] = {{"name", "IDC_GRAPPLE"}, {"text", "Grapple"}, {"what it does", "grapple what is in reach"}};
  for (const auto& column : columns)
    EXPECT_EQ(header.find(column.heading), grapple.find(column.cell)) << header << "\n" << grapple;
  EXPECT_NE(row(tavrikTable, "1033").find("IDC_SR_PLUS"), std::string::npos);
  // Control 1033 is in the Tavrik table as IDC_SR_PLUS, and the Ostrel table must have no such
  // row.
  EXPECT_EQ(row(ostrelTable, "1033"), "");
  EXPECT_NE(row(ostrelTable, "1069").find("Joint (1-6)"), std::string::npos) << ostrelTable;

  // The class is typed in lower case and must still be found.
  const Result one = armsim("controls ostrel --root " + std::string(ARM_DATA_ROOT));
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, ostrelTable.substr(0, ostrelTable.size() - 1));  // without the blank line between tables
}

// The build's own data root, found without --root: the station arm with
// its module, driven through keys and attitude levels.
TEST_F(Armsim, RunsTheBuiltStationScenarioFromTheDefaultRoot) {
  if (!fs::exists(std::string(ARM_DATA_ROOT) + "/Scenarios/TavrikStation.scn"))
    GTEST_SKIP() << "the data root has not been assembled";
  // Three actions share the time 0.5 s. The level set there goes back to 0 at 1 s, when the HUD
  // and the picture are written too.
  writeFile(dir + "/station.script",
            "0 focus arm\n"
            "0 key down 1\n"
            "0.5 key up 1\n"
            "0.5 attitude 2\n"
            "0.5 level 13 1\n"
            "1 level 13 0\n"
            "1 hud frame.txt\n"
            "1 picture scene.svg\n");
  // No --root is given, which is the point of the test: the runner has to find the data by itself.
  const Result r = armsim("run TavrikStation --script station.script --save end.scn");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(readFile(dir + "/end.scn").find("Arm:Tavrik"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir + "/frame.txt"));
  EXPECT_NE(readFile(dir + "/scene.svg").find("fill-rule:nonzero"), std::string::npos);
}

// The focus arm's figures at every frame: the header names the columns, a
// joint turned by its key shows its angle and rate, and the last row holds
// the angles the saved scenario has.
TEST_F(Armsim, TelemetryHasARowForEveryFrameOfTheFocusArm) {
  if (!fs::exists(std::string(ARM_DATA_ROOT) + "/Scenarios/TavrikStation.scn"))
    GTEST_SKIP() << "the data root has not been assembled";
  // The key is down for one second and the run goes on for another half, so the last rows show the
  // joint at rest.
  writeFile(dir + "/turn.script", "0 key down 4\n1 key up 4\n");
  const Result r = armsim("run TavrikStation --script turn.script --until 1.5 --telemetry arm.csv --save end.scn");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("telemetry: arm.csv\n"), std::string::npos) << r.out;
  std::istringstream csv(readFile(dir + "/arm.csv"));
  std::string header;
  std::getline(csv, header);
  // Only the front of the header, up to the targets, and its tail from the end effector on are
  // spelled out; the columns between are reached by the indices below.
  EXPECT_EQ(header.substr(0, header.find(",target1_deg")), "t_s,joint1_deg,joint2_deg,joint3_deg,joint4_deg,joint5_deg,"
                                                           "joint6_deg,joint7_deg");
  EXPECT_EQ(header.substr(header.find(",ee_x_in")),
            ",ee_x_in,ee_y_in,ee_z_in,ee_pitch_deg,ee_yaw_deg,ee_roll_deg,ee_frame,lee1_state,lee2_state");
  // std::stod throws on a cell without a number, so an empty or worded cell fails the test.
  const auto cells = [](const std::string& line) {
    std::vector<double> values;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) values.push_back(std::stod(cell));
    return values;
  };
  // Column 0 is the time, followed by seven angles, seven targets and seven rates, so the fourth
  // rate is 1 + 14 + 3 = 18. Six end-effector figures from 22 and the frame at 28 put the first
  // LEE at 29.
  constexpr int kJoint4 = 4, kRate4 = 1 + 14 + 3, kLee1 = 29;
  std::vector<std::vector<double>> rows;
  for (std::string line; std::getline(csv, line);) rows.push_back(cells(line));
  // An ASSERT, as the checks below index into the rows.
  ASSERT_EQ(rows.size(), 75u);  // 1.5 s of 0.02 s frames
  // The first row carries the time after the first frame; there is none for t = 0.
  EXPECT_DOUBLE_EQ(rows.front()[0], 0.02);
  // Row 25 is at 0.52 s, in the middle of the key's second.
  EXPECT_NEAR(rows[25][kRate4], 1.0, 1e-6) << "while the key is held, 1 deg/s";
  EXPECT_EQ(rows.back()[kRate4], 0) << "once it is let go";
  // A frame turns the joint by 0.02 degrees at this speed, so the tolerance allows one frame more
  // or less at the key's ends.
  EXPECT_NEAR(rows.back()[kJoint4], 1.0, 0.03);
  EXPECT_EQ(rows.back()[kLee1], 2) << "LEE1 holds the truss's fixture";
  EXPECT_EQ(rows.back()[kLee1 + 1], 0) << "LEE2 is open";
  const std::string saved = readFile(dir + "/end.scn");
  // Skips the ten characters of "ARM_STATUS", which leaves the numbers up to the end of the line.
  const std::string status = saved.substr(saved.find("ARM_STATUS") + 10);
  std::istringstream angles(status.substr(0, status.find('\n')));
  std::vector<double> savedAngles{std::istream_iterator<double>(angles), std::istream_iterator<double>()};
  ASSERT_EQ(savedAngles.size(), 7u);
  // The angles in the scenario are rounded as text, so they agree with the telemetry only to
  // within that rounding.
  for (int joint = 0; joint < 7; ++joint) EXPECT_NEAR(rows.back()[1 + joint], savedAngles[joint], 1e-6) << joint;
}

// A focus vessel that is no arm is the command line's mistake (status 2,
// nothing written); a file that cannot be written fails the run (status 1)
// and is not left half written.
TEST_F(Armsim, TelemetryOfNoArmOrToAFileThatCannotBeWrittenFails) {
  // The Demo scenario with a focus block in front, so that the vessel exists and has the focus but
  // is no arm.
  writeFile(root + "/Scenarios/Focused.scn", "BEGIN_FOCUS\n  Ship Plate\nEND_FOCUS\n" + readFile(root + "/Scenarios/Demo.scn"));
  for (const auto& [scenario, error] : {std::pair{"Demo", "Demo.scn: no vessel has the focus"},
                                        std::pair{"Focused", "Focused.scn: the focus vessel Plate is no arm"}}) {
    const Result plate = armsim(std::string("run ") + scenario + " --root " + root + " --telemetry plate.csv --no-sound");
    EXPECT_EQ(plate.status, 2) << plate.err;
    EXPECT_NE(plate.err.find(error), std::string::npos) << plate.err;
    EXPECT_FALSE(fs::exists(dir + "/plate.csv"));
    // The focus is checked before the log is opened, so the refused run leaves no log either.
    EXPECT_FALSE(fs::exists(dir + "/armsim.log"));
  }
  if (!fs::exists(std::string(ARM_DATA_ROOT) + "/Scenarios/TavrikStation.scn"))
    GTEST_SKIP() << "the data root has not been assembled";
  const Result nowhere = armsim("run TavrikStation --telemetry nowhere/arm.csv --no-sound");
  EXPECT_EQ(nowhere.status, 1) << nowhere.err;
  EXPECT_NE(nowhere.err.find("nowhere/arm.csv: cannot write the file"), std::string::npos) << nowhere.err;
  // The missing folder must not be created to make room for the file.
  EXPECT_FALSE(fs::exists(dir + "/nowhere"));
}

// The wrist pitch turned 180 degrees at 10 deg/s brings the LEE2 end past
// the elbow: --clearance warns as the pair comes near, says when it clears,
// and gives the closest approach, which --telemetry shows frame by frame;
// --strict fails the run for it.
TEST_F(Armsim, ClearanceWarnsOfANearPairAndGivesTheClosestApproach) {
  // Key 5 is down from 0.3 s to 18.3 s: 18 s at 10 deg/s make the 180 degrees.
  writeFile(dir + "/wrist.script",
            "0.1 key down LCONTROL\n0.1 key down SPACE\n0.12 key up SPACE\n0.12 key up LCONTROL\n"
            "0.2 click 1049\n0.2 click 1049\n0.2 click 1049\n0.3 key down 5\n18.3 key up 5\n");
  const std::string run =
      "run TavrikStation --root " + std::string(ARM_DATA_ROOT) + " --script wrist.script --dt 0.1 --until 18.6";
  // The clearance warning is what turns the status into 3 here; the run without the watch at the
  // end of the test exits with 0 under the same --strict.
  const Result watched = armsim(run + " --clearance 0.1 --strict --telemetry arm.csv");
  EXPECT_EQ(watched.status, 3) << watched.err;
  const std::string pair = "Arm link 4 (elbow_housing) and Arm link 7 (LEE2_snare)";
  // The warning comes at the first frame under the limit. Frames are 0.1 s apart, so the distance
  // there is already 0.092 m and not just below 0.100 m.
  EXPECT_NE(watched.err.find("warning: t=13.400 s: " + pair + " 0.092 m apart, under the clearance limit 0.100 m\n"),
            std::string::npos)
      << watched.err;
  EXPECT_NE(watched.err.find("\nt=15.700 s: " + pair + " clear again, 0.100 m or more apart (nearest 0.068 m at "
                             "t=14.100 s)\n"),
            std::string::npos)
      << watched.err;
  EXPECT_NE(watched.out.find("closest approach: 0.068 m at t=14.100 s, " + pair + "\n"), std::string::npos)
      << watched.out;
  EXPECT_NE(readFile(dir + "/armsim.log").find("closest approach: 0.068 m"), std::string::npos);
  // The telemetry's last column is the watch's own figure, frame by frame.
  std::istringstream csv(readFile(dir + "/arm.csv"));
  std::string header;
  std::getline(csv, header);
  EXPECT_EQ(header.substr(header.rfind(',')), ",clearance_m");
  // Starts at a distance no row can reach, so the first row always replaces it.
  std::pair<double, double> nearest{1e9, 0};  // metres, time
  for (std::string row; std::getline(csv, row);) {
    // The distance is what follows the last comma. For the time, std::stod reads the number at the
    // row's start and stops at the first comma.
    const double distance = std::stod(row.substr(row.rfind(',') + 1));
    if (distance < nearest.first) nearest = {distance, std::stod(row)};
  }
  // The report is rounded to three decimals, so the telemetry's figure may differ from it by up to
  // that rounding.
  EXPECT_NEAR(nearest.first, 0.068, 0.001);
  EXPECT_NEAR(nearest.second, 14.1, 1e-9);

  const Result plain = armsim(run + " --strict");
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("closest approach"), std::string::npos) << plain.out;
}

}  // namespace

namespace {

// Both arms among the simulator's own blocks and vessel forms: after the
// first save, saving again changes nothing, byte for byte. (No frame runs, so
// that the date stands still.)
TEST(SimulatorScenario, BothArmsAndTheSimulatorsBlocksRoundTripByteForByte) {
  const std::string dir = ::testing::TempDir() + "armsim_runner_round_trip";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The text opens with a UTF-8 byte order mark, and its literal is split because "\xBF" would
  // otherwise take the B and E of BEGIN as further hex digits. The last vessel gives only a name,
  // which is saved as "Payload:Payload".
  writeFile(dir + "/first.scn",
            "\xEF\xBB\xBF" "BEGIN_DESC\nBoth arms at work.\nEND_DESC\n\n"
            "BEGIN_ENVIRONMENT\n  System Sol\n  Date MJD 60000.5\nEND_ENVIRONMENT\n\n"
            "BEGIN_FOCUS\n  Ship Arm\nEND_FOCUS\n\n"
            "BEGIN_CAMERA\n  TARGET Arm\n  MODE Extern\n  BEGIN_PRESET\n    Ground Earth 0 0 10\n  END_PRESET\n"
            "END_CAMERA\n\n"
            "BEGIN_HUD\n  TYPE Orbit\nEND_HUD\n\n"
            "BEGIN_MFD Left\n  TYPE Orbit\n  PROJ Ship\nEND_MFD\n\n"
            "BEGIN_MFD Right\n  TYPE Surface\nEND_MFD\n\n"
            "BEGIN_ExtMFD\n  visible 0\nEND\n\n"
            "BEGIN_SHIPS\n"
            "Truss:StationTruss\n  STATUS Orbiting Earth\n  RPOS 0 0 0\n  AROT 0 0 0\n  VROT 0 0 0\n"
            "  AFCMODE 7\n  NAVFREQ 0 0\nEND\n"
            "Arm:Tavrik\n  STATUS Orbiting Earth\n  ATTACHED 0:1,Truss\n  RCSMODE 2\n  XPDR 466\n"
            "  ARM_STATUS 10 20 30 -40 50 60 70\n  DIALOG\nEND\n"
            "Module:StationModule\n  STATUS Orbiting Earth\n  RPOS 0 60 0\n  AROT 0 0 0\nEND\n"
            "Crane:Ostrel\n  STATUS Orbiting Earth\n  ATTACHED 0:0,Module\n  ARM_STATUS 5 10 15 20 25 30\nEND\n"
            "Payload\n  STATUS Orbiting Earth\n  RPOS 6 10 8\n  AROT 0 0 0\n  PRPLEVEL 0:1.000000\nEND\n"
            "END_SHIPS\n");
  // Returns the raw wait status, which is 0 only if the runner exited with 0. With --until 0 the
  // scenario is loaded and saved without a frame between.
  const auto run = [&dir](const std::string& scenario, const std::string& saved) {
    const std::string command = "cd " + dir + " && " + ARMSIM_PATH + " run " + scenario + " --root " +
                                ARM_DATA_ROOT + " --until 0 --save " + saved + " > /dev/null 2>&1";
    return std::system(command.c_str());
  };
  // The hand-written file is not compared with the first save, since saving brings it into the
  // simulator's own form. Only the second and third must be identical.
  ASSERT_EQ(run("first.scn", "second.scn"), 0);
  ASSERT_EQ(run("second.scn", "third.scn"), 0);
  const std::string second = readFile(dir + "/second.scn");
  // Blocks and vessel lines that the first save has to carry over exactly as they were written.
  for (const char* kept : {"BEGIN_MFD Left\n  TYPE Orbit\n  PROJ Ship\nEND_MFD\n", "BEGIN_ExtMFD\n  visible 0\nEND\n",
                           "    Ground Earth 0 0 10\n  END_PRESET\n", "  VROT 0 0 0\n  AFCMODE 7\n  NAVFREQ 0 0\n",
                           "  ATTACHED 0:1,Truss\n  RCSMODE 2\n  XPDR 466\n", "Payload:Payload\n",
                           "  PRPLEVEL 0:1.000000\n"})
    EXPECT_NE(second.find(kept), std::string::npos) << kept << "\n" << second;
  // The crane was loaded without position lines, being attached to the module, yet its entry is
  // saved with them, and its LEE block comes last.
  EXPECT_EQ(test_support::lineKeys(test_support::savedVessel(second, "Crane:Ostrel")),
            "STATUS RPOS RVEL AROT ATTACHED ARM_STATUS @SUBSYSTEM @ENDSUBSYSTEM");
  EXPECT_EQ(readFile(dir + "/third.scn"), second);
  // After a failure the folder stays, so that the three scenarios can be compared by hand.
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
