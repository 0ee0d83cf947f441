/*
 * Drives a subsystem director with recording subsystems and checks what reaches them, in which
 * order and with which arguments. Calls from the director go into one journal that the subsystems
 * of a test share, and the tests compare this journal, the host's log and the saved text with what
 * they expect. Scenario lines pass through the host's own line reader and then the director, as
 * they would for a vessel. The fixture keeps the simulation and the journal alive for longer than
 * the director, because adding a subsystem writes to the log and deleting one writes to the
 * journal.
 */
#include "subsystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "log_texts.h"
#include "scenario.h"
#include "simulation.h"

namespace {

// The director is a template over its owner's type. An empty type is enough here because the tests
// only compare the owner's address.
struct FakeVessel {};
using Director = arm::SubsystemDirector<FakeVessel>;

// One call a subsystem received: who got it, what it was, and its arguments.
struct Call {
  std::string who;
  std::string what;
  // These stay 0 for operations that carry no time, such as the parse calls.
  double t = 0, dt = 0, mjd = 0;
  std::string text;
};

// Records every operation the director calls into a journal shared by all
// subsystems of a test, so the order across subsystems shows.
class RecordingSubsystem : public arm::Subsystem<FakeVessel> {
 public:
  // The journal is borrowed and must outlive the subsystem, since the destructor still writes to
  // it.
  RecordingSubsystem(Director* owningDirector, std::string subsystemName, std::vector<Call>* journal)
      : Subsystem(owningDirector, std::move(subsystemName)), calls(journal) {}
  // The base part is still whole while this body runs, so GetName() can be used for the last
  // entry.
  ~RecordingSubsystem() override { record("deleted"); }

  void OnPostCreation() override { record("OnPostCreation"); }
  void PreStep(double simt, double simdt, double mjd) override { record("PreStep", simt, simdt, mjd); }
  void PostStep(double simt, double simdt, double mjd) override { record("PostStep", simt, simdt, mjd); }
  void AfterSubSteps(double simt, double simdt, double mjd) override { record("AfterSubSteps", simt, simdt, mjd); }
  void SubStepFirst(double t, double dt, double mjd) override { record("SubStepFirst", t, dt, mjd); }
  void SubStepSecond(double t, double dt, double mjd) override { record("SubStepSecond", t, dt, mjd); }
  void SubStepThird(double t, double dt, double mjd) override { record("SubStepThird", t, dt, mjd); }
  // The answer comes from a flag, so a test can let one subsystem take a line and see that the
  // later ones are not asked.
  bool ParseWholeLine(const char* line) override {
    record("ParseWholeLine", 0, 0, 0, line);
    return takesWholeLines;
  }
  bool ParseKeyValue(const char* keyword, const char* value) override {
    // A keyword that stands alone arrives with a null value. It is recorded as "<null>", because
    // building a string from a null pointer is undefined. A value keeps the blank before it: "A 1"
    // is recorded as "A| 1".
    record("ParseKeyValue", 0, 0, 0, std::string(keyword) + "|" + (value ? value : "<null>"));
    return true;
  }
  void SaveState(FILEHANDLE scn) override {
    // Writes the subsystem's own name as its state, so a block read back into the wrong subsystem
    // would show.
    oapiWriteScenario_string(scn, arm::WritableCopy("STATE"), arm::WritableCopy(GetName()));
  }
  bool WantsWholeLines() const override { return wantsWholeLines; }

  FakeVessel* vessel() const { return director->GetOwner(); }

  bool takesWholeLines = false;
  // Asks for the lines of the subsystem's own block to come whole instead of split into keyword
  // and value. This is separate from takesWholeLines, which is the answer given to an offered
  // line.
  bool wantsWholeLines = false;

 private:
  void record(const std::string& what, double t = 0, double dt = 0, double mjd = 0, const std::string& text = "") {
    calls->push_back({GetName(), what, t, dt, mjd, text});
  }
  std::vector<Call>* calls;
};

// Counts sub-step passes and their total length, nothing else.
class SubStepCounter : public arm::Subsystem<FakeVessel> {
 public:
  using Subsystem::Subsystem;
  // Counting in the first phase alone gives one count for each pass. The sum of dt shows whether
  // the passes together cover the step.
  void SubStepFirst(double, double dt, double) override {
    ++passes;
    covered += dt;
  }
  void AfterSubSteps(double, double, double) override { ++afterSubSteps; }
  void PostStep(double, double, double) override { ++postSteps; }
  long passes = 0;
  double covered = 0;
  int afterSubSteps = 0, postSteps = 0;
};

// A vessel's lines as the host hands them out.
struct ScenarioInput {
  // Lines are numbered from 1, as the size is read before the new line goes in. The file then
  // points at this object's own vector, so a copy would still refer to the lines of the original.
  explicit ScenarioInput(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) lines.push_back({static_cast<int>(lines.size()) + 1, text});
    file.lines = &lines;
  }
  std::vector<host::ScenarioLine> lines;
  HostScenarioFile file;
};

// A newline at the end of the text adds no empty line, so saved text splits into exactly the lines
// written.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SubsystemDirectorTest : public ::testing::Test {
 protected:
  // The director owns the subsystem; the returned pointer is for looking only and dangles once the
  // director is replaced or reset.
  RecordingSubsystem* add(const std::string& name) {
    auto subsystem = std::make_unique<RecordingSubsystem>(director.get(), name, &calls);
    RecordingSubsystem* kept = subsystem.get();
    EXPECT_TRUE(director->AddSubsystem(std::move(subsystem)));
    return kept;
  }

  // Reads the lines as a vessel does; returns those that reach the host's own
  // parser. The line is kept first: reading a block reuses the host's buffer.
  std::vector<std::string> readAsVessel(const std::vector<std::string>& texts) {
    ScenarioInput input(texts);
    std::vector<std::string> toHost;
    char* line = nullptr;
    // ParseLine reads the rest of a block from the same file, so the loop goes on after the
    // block's end. It returns false for the header itself, which is why "@SUBSYSTEM" lines turn up
    // among those for the host even when their block was read.
    while (oapiReadScenario_nextline(&input.file, line)) {
      const std::string offered = line;
      if (!director->ParseLine(&input.file, line)) toHost.push_back(offered);
    }
    return toHost;
  }

  std::string save() {
    std::string out;
    HostScenarioFile file;
    file.out = &out;
    EXPECT_TRUE(director->SaveState(&file));
    return out;
  }

  // The log after the line naming the run.
  std::vector<std::string> log() {
    // Dropping the first entry requires a log that has at least one.
    const std::vector<std::string> lines = test_support::logTexts(sim.log());
    return {lines.begin() + 1, lines.end()};
  }

  // Calls as "who what", optionally only those of one kind.
  std::vector<std::string> sequence(const std::string& only = "") const {
    std::vector<std::string> names;
    for (const Call& call : calls)
      if (only.empty() || call.what == only) names.push_back(call.who + " " + call.what);
    return names;
  }

  std::vector<std::string> texts(const std::string& who, const std::string& what) const {
    std::vector<std::string> found;
    for (const Call& call : calls)
      if (call.who == who && call.what == what) found.push_back(call.text);
    return found;
  }

  host::Simulation sim{host::SimulationOptions{"", ""}};
  FakeVessel vessel;
  std::vector<Call> calls;
  // Members are destroyed in reverse order, so the director and its subsystems go first, while the
  // journal and the simulation they write to still exist. Moving this above them would break that.
  std::unique_ptr<Director> director = std::make_unique<Director>(&vessel);
};

using Lines = std::vector<std::string>;

TEST_F(SubsystemDirectorTest, FansLifeCycleEventsOutInInsertionOrderAndReachesOwner) {
  RecordingSubsystem* a = add("A");
  add("B");
  EXPECT_EQ(a->vessel(), &vessel);

  director->PostCreation();
  EXPECT_TRUE(director->PreStep(3.0, 0.02, 51544.5));

  EXPECT_EQ(sequence(), (Lines{"A OnPostCreation", "B OnPostCreation", "A PreStep", "B PreStep"}));
  // Entry 3 is B's PreStep, the last call, so the values are checked after they have passed
  // through the whole list.
  EXPECT_EQ(calls[3].t, 3.0);
  EXPECT_EQ(calls[3].dt, 0.02);
  EXPECT_EQ(calls[3].mjd, 51544.5);
  EXPECT_EQ(log(), (Lines{"Added subsystem A.", "Added subsystem B."}));
}

TEST_F(SubsystemDirectorTest, PostStepRunsSubStepsPhaseByPhaseThenAfterSubStepsThenPostStep) {
  add("A");
  add("B");
  EXPECT_TRUE(director->PostStep(10.0, 0.1, 51544.5));

  Lines expected;
  // All subsystems finish a phase before any starts the next. With 3 passes, 3 phases and 2
  // subsystems this makes 18 calls, followed by the 4 that run once per step.
  for (int pass = 0; pass < 3; ++pass)
    for (const char* phase : {"SubStepFirst", "SubStepSecond", "SubStepThird"})
      for (const char* who : {"A", "B"}) expected.push_back(std::string(who) + " " + phase);
  expected.insert(expected.end(), {"A AfterSubSteps", "B AfterSubSteps", "A PostStep", "B PostStep"});
  // A wrong count must stop the test here, since the loops below index the calls by position.
  ASSERT_EQ(sequence(), expected);

  // A step of 0.1 s from t = 10 is cut into passes of 0.04 s, and the last takes the 0.02 s left
  // over.
  const double passStart[] = {10.0, 10.04, 10.08};
  const double passLength[] = {0.04, 0.04, 0.02};
  for (size_t i = 0; i < 18; ++i) {
    // Six calls make up a pass, so i / 6 is its number: calls 6 to 11 belong to pass 1, which
    // starts at 10.04.
    EXPECT_NEAR(calls[i].t, passStart[i / 6], 1e-12) << i;
    EXPECT_NEAR(calls[i].dt, passLength[i / 6], 1e-12) << i;
    EXPECT_EQ(calls[i].mjd, 51544.5) << i;
  }
  // The closing calls get the time and length of the whole step, not those of the last pass.
  for (size_t i = 18; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].t, 10.0);
    EXPECT_EQ(calls[i].dt, 0.1);
  }
}

TEST_F(SubsystemDirectorTest, SubStepPassesCoverTheStepAndStayBounded) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A length of 1.0 must give exactly 25 passes, with no sliver added by rounding. Zero, negative
  // and non-finite input gives none, and a huge length stops at MAX_SUB_STEPS.
  struct Case {
    double simt, simdt;
    long passes;
  } cases[] = {
      {0, 0, 0},
      {5, 0.04, 1},
      {5, 0.1, 3},
      {5, 1.0, 25},
      {5, -0.02, 0},
      {5, nan, 0},
      {5, inf, 0},
      {inf, 0.02, 0},
      {5, 1e300, Director::MAX_SUB_STEPS},
  };
  for (const Case& c : cases) {
    Director counting(&vessel);
    auto counter = std::make_unique<SubStepCounter>(&counting, "C");
    SubStepCounter* seen = counter.get();
    counting.AddSubsystem(std::move(counter));

    EXPECT_TRUE(counting.PostStep(c.simt, c.simdt, 0));

    const std::string label = "simt " + std::to_string(c.simt) + " simdt " + std::to_string(c.simdt);
    EXPECT_EQ(seen->passes, c.passes) << label;
    // The covered time is compared only for ordinary steps. Without passes nothing is covered,
    // whatever simdt says, and a capped step is not expected to be covered in full.
    if (c.passes > 0 && c.passes < Director::MAX_SUB_STEPS) {
      EXPECT_NEAR(seen->covered, c.simdt, 1e-9) << label;
    }
    // The once-per-step calls must come even when no sub-step ran, as with a NaN length.
    EXPECT_EQ(seen->afterSubSteps, 1) << label;
    EXPECT_EQ(seen->postSteps, 1) << label;
  }
}

// At a clock this large, t + 0.04 == t: accumulating t would never reach the end.
TEST_F(SubsystemDirectorTest, SubSteppingEndsWhenTheClockCannotResolveASubStep) {
  auto counter = std::make_unique<SubStepCounter>(director.get(), "C");
  SubStepCounter* seen = counter.get();
  director->AddSubsystem(std::move(counter));

  // Doubles near 1e17 lie 16 apart, so adding 0.04 changes nothing. The bound of 2500 is 100 /
  // 0.04, the passes that the length alone calls for.
  director->PostStep(1e17, 100.0, 0);

  EXPECT_GT(seen->passes, 0);
  EXPECT_LE(seen->passes, 2500);
}

TEST_F(SubsystemDirectorTest, SavesOneLoggedBlockPerSubsystemInOrder) {
  add("LEE1");
  add("LEE2");

  // A name serves as a comment after the end line, and the state lines stand indented between the
  // two markers. The log repeats the markers but not the state.
  EXPECT_EQ(save(),
            "@SUBSYSTEM LEE1\n  STATE LEE1\n@ENDSUBSYSTEM\t\t;LEE1\n"
            "@SUBSYSTEM LEE2\n  STATE LEE2\n@ENDSUBSYSTEM\t\t;LEE2\n");
  EXPECT_EQ(log(), (Lines{"Added subsystem LEE1.", "Added subsystem LEE2.", "@SUBSYSTEM LEE1", "@ENDSUBSYSTEM\t\t;LEE1",
                          "@SUBSYSTEM LEE2", "@ENDSUBSYSTEM\t\t;LEE2"}));
}

TEST_F(SubsystemDirectorTest, EverySavedNameReadsBackToItsSubsystem) {
  const std::string longName(500, 'N');
  for (const std::string& name : {std::string("LEE1"), std::string("LEE 1"), longName}) {
    calls.clear();
    // Replacing the director deletes the subsystem of the previous round, which adds a "deleted"
    // entry after the journal was cleared. The check below picks out ParseKeyValue entries, so
    // this does no harm.
    director = std::make_unique<Director>(&vessel);
    add(name);

    const Lines saved = splitLines(save());
    // "@SUBSYSTEM " is 11 characters long, so LEE1 gives a header of 15. "LEE 1" gives 5 + 11 and
    // 2 more for the quotes, 18 in all.
    EXPECT_EQ(saved.front().size(), name.size() + 11 + (name == "LEE 1" ? 2 : 0)) << "quoted only with a blank";

    // Only the header may come back: the state line and the end line belong to the block and are
    // used up by the director.
    EXPECT_EQ(readAsVessel(saved), Lines{saved.front()});
    EXPECT_EQ(texts(name, "ParseKeyValue"), Lines{"STATE| " + name}) << name;
  }
}

TEST_F(SubsystemDirectorTest, ReadsBlocksIntoTheNamedSubsystemOrSkipsThem) {
  const std::string longKeyword(300, 'K');
  // Each case lists what LEE1 and "LEE 1" received, which lines went on to the host, and whether
  // the block was skipped. Having both names registered shows that a cut or misquoted name does
  // not land in the other subsystem.
  struct Case {
    const char* label;
    Lines input;
    Lines lee1, leeBlank1;  // key-value pairs each subsystem received
    Lines toHost;
    bool skipped;
  } cases[] = {
      {"keyword split, value keeps its blank",
       {"@SUBSYSTEM LEE1", "ATTACHED_PAYLOAD Cargo 2", "BASE", "KEY  two", longKeyword + " x", "@ENDSUBSYSTEM\t\t;LEE1",
        "NEXT"},
       {"ATTACHED_PAYLOAD| Cargo 2", "BASE|<null>", "KEY|  two", longKeyword + "| x"},
       {},
       {"@SUBSYSTEM LEE1", "NEXT"},
       false},
      {"header keyword case-blind, end line whatever follows",
       {"@subsystem LEE1", "A 1", "@endsubsystemXYZ", "NEXT"},
       {"A| 1"},
       {},
       {"@subsystem LEE1", "NEXT"},
       false},
      {"names case-sensitive",
       {"@SUBSYSTEM lee1", "A 1", "@ENDSUBSYSTEM", "NEXT"},
       {},
       {},
       {"@SUBSYSTEM lee1", "NEXT"},
       true},
      {"quoted name keeps blanks, quotes dropped anywhere",
       {"@SUBSYSTEM L\"EE 1\" trailing", "A 1", "@ENDSUBSYSTEM", "NEXT"},
       {},
       {"A| 1"},
       {"@SUBSYSTEM L\"EE 1\" trailing", "NEXT"},
       false},
      {"open quote ends with the line",
       {"@SUBSYSTEM \"LEE 1", "A 1", "@ENDSUBSYSTEM"},
       {},
       {"A| 1"},
       {"@SUBSYSTEM \"LEE 1"},
       false},
      {"unquoted name ends at the first blank",
       {"@SUBSYSTEM LEE1 extra", "A 1", "@ENDSUBSYSTEM"},
       {"A| 1"},
       {},
       {"@SUBSYSTEM LEE1 extra"},
       false},
      {"header without a name",
       {"@SUBSYSTEM", "A 1", "@ENDSUBSYSTEM", "NEXT"},
       {},
       {},
       {"@SUBSYSTEM", "NEXT"},
       true},
      {"block without its end reads to the end of the section",
       {"@SUBSYSTEM LEE1", "A 1", "B 2"},
       {"A| 1", "B| 2"},
       {},
       {"@SUBSYSTEM LEE1"},
       false},
      {"skipped block without its end consumes the section",
       {"@SUBSYSTEM Other", "A 1", "B 2"},
       {},
       {},
       {"@SUBSYSTEM Other"},
       true},
  };
  for (const Case& c : cases) {
    calls.clear();
    director = std::make_unique<Director>(&vessel);
    add("LEE1");
    add("LEE 1");
    // The simulation lives through all cases, so its log keeps growing. Remembering the size after
    // both subsystems were added leaves only the entries of this read to compare.
    const size_t logBefore = log().size();

    EXPECT_EQ(readAsVessel(c.input), c.toHost) << c.label;
    EXPECT_EQ(texts("LEE1", "ParseKeyValue"), c.lee1) << c.label;
    EXPECT_EQ(texts("LEE 1", "ParseKeyValue"), c.leeBlank1) << c.label;

    // The header is logged as it was written, whether or not the name is known; "Skip block"
    // follows only when no subsystem takes it.
    Lines expectedLog{c.input.front()};
    if (c.skipped) expectedLog.push_back("Skip block");
    const Lines logged = log();
    EXPECT_EQ(Lines(logged.begin() + logBefore, logged.end()), expectedLog) << c.label;
  }
}

TEST_F(SubsystemDirectorTest, OffersOtherLinesWholeUntilOneSubsystemTakesThem) {
  add("A");
  add("B")->takesWholeLines = true;
  add("C");
  // The line is passed to ParseLine directly, so the input behind it can be empty.
  ScenarioInput input({});

  EXPECT_TRUE(director->ParseLine(&input.file, "CUSTOM 1"));
  // C is missing because B took the line, while A was asked and declined.
  EXPECT_EQ(sequence("ParseWholeLine"), (Lines{"A ParseWholeLine", "B ParseWholeLine"}));
  EXPECT_EQ(calls[1].text, "CUSTOM 1");
}

TEST_F(SubsystemDirectorTest, BlockGoesWholeToSubsystemThatWantsWholeLines) {
  add("A")->wantsWholeLines = true;

  readAsVessel({"@SUBSYSTEM A", "KEY value", "BARE", "@ENDSUBSYSTEM"});

  // The end line closes the block and is not handed over, even in whole-line mode.
  EXPECT_EQ(texts("A", "ParseWholeLine"), (Lines{"KEY value", "BARE"}));
  EXPECT_TRUE(texts("A", "ParseKeyValue").empty());
}

TEST_F(SubsystemDirectorTest, FirstSubsystemOfANameWinsTheLookupAndTheBlock) {
  RecordingSubsystem* first = add("X");
  // A second subsystem of the same name is accepted, as add() checks. It is still fanned out to,
  // but lookup by name does not reach it.
  add("X");

  EXPECT_EQ(director->FindSubsystem("X"), first);
  EXPECT_TRUE(director->HasSubsystem("X"));
  EXPECT_FALSE(director->HasSubsystem("x"));
  EXPECT_EQ(director->FindSubsystem("X "), nullptr);

  readAsVessel({"@SUBSYSTEM X", "A 1", "@ENDSUBSYSTEM"});
  // Both subsystems record themselves as X, so the single entry shows that only one of them got
  // the line.
  EXPECT_EQ(sequence("ParseKeyValue"), Lines{"X ParseKeyValue"});
}

TEST_F(SubsystemDirectorTest, WithoutSubsystemsNothingIsTakenAndNothingWritten) {
  // A block is consumed up to its end line even when nobody can take it; otherwise "A 1" would
  // reach the host as a line of its own.
  EXPECT_EQ(readAsVessel({"CUSTOM 1", "@SUBSYSTEM LEE1", "A 1", "@ENDSUBSYSTEM", "NEXT"}),
            (Lines{"CUSTOM 1", "@SUBSYSTEM LEE1", "NEXT"}));
  EXPECT_EQ(save(), "");
}

TEST_F(SubsystemDirectorTest, RefusesANullSubsystem) {
  EXPECT_FALSE(director->AddSubsystem(nullptr));
  EXPECT_FALSE(director->HasSubsystem(""));
  // A refused subsystem leaves no "Added subsystem" entry.
  EXPECT_TRUE(log().empty());
}

TEST_F(SubsystemDirectorTest, DestructionDeletesSubsystemsInListOrder) {
  add("A");
  add("B");
  add("C");
  director.reset();
  // The journal belongs to the fixture, so it can still be read after the director is gone.
  EXPECT_EQ(sequence("deleted"), (Lines{"A deleted", "B deleted", "C deleted"}));
}

TEST(SubsystemDefaults, DoNothingAndTakeNothing) {
  host::Simulation sim{host::SimulationOptions{"", ""}};
  FakeVessel vessel;
  Director director(&vessel);
  // This one is not handed to the director, so the calls below go straight to the base class and
  // show its own answers.
  arm::Subsystem<FakeVessel> plain(&director, "P");
  ScenarioInput input({"KEY value", "@ENDSUBSYSTEM"});

  EXPECT_EQ(plain.GetDisplayName(), "P");
  EXPECT_FALSE(plain.ParseWholeLine("KEY value"));
  EXPECT_FALSE(plain.ParseKeyValue("KEY", " value"));
  EXPECT_FALSE(plain.WantsWholeLines());
  // The first load reads up to the end line and uses up the input, so the second finds nothing and
  // reports failure.
  EXPECT_TRUE(plain.LoadState(&input.file));
  EXPECT_FALSE(plain.LoadState(&input.file)) << "no lines left";
}

}  // namespace
