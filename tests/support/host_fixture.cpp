/*
 * Gives each test a folder of its own and a simulation built on first use, so a test can still
 * change the options after SetUp. Scenario text travels through files in that folder, which also
 * holds the host's log. SetUp must run before the other members, since it fills in the folder, the
 * data root and the log path.
 */
#include "host_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "operator_actions.h"

namespace test_support {

std::string dataRoot() { return ARM_DATA_ROOT; }

void HostFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps runs of several build folders at once apart.
  dir = ::testing::TempDir() + "armsim_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" +
        info->name();
  // Parameterised tests have slashes in their names, which would make nested folders; the temp
  // path's own slashes stay.
  for (char& c : dir)
    if (c == '/' && &c > dir.data() + ::testing::TempDir().size()) c = '_';
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  options.root = dataRoot();
  options.logPath = dir + "/host.log";
}

bool HostFixture::sendKey(VESSEL3& vessel, int key, bool down) {
  // The state is written before the callback, because the vessel is handed the whole key table
  // along with the key.
  char& state = sim().ops().keyState[static_cast<std::size_t>(key)];
  state = static_cast<char>(down ? 0x80 : 0);
  return vessel.clbkConsumeBufferedKey(static_cast<DWORD>(key), down, sim().ops().keyState.data()) == 1;
}

void HostFixture::type(const std::string& text) {
  host::ScriptAction action;
  action.verb = host::ScriptVerb::Type;
  action.argument = text;
  host::applyAction(sim(), "test script", action);
}

void HostFixture::TearDown() {
  sim_.reset();
  if (!HasFailure()) std::filesystem::remove_all(dir);  // kept to look at when a test fails
}

host::Simulation& HostFixture::sim() {
  if (!sim_) sim_ = std::make_unique<host::Simulation>(options);
  return *sim_;
}

void HostFixture::freshSimulation() {
  // The qualified call skips a derived class's override. The folder may be gone afterwards, so it
  // is made again; the options are kept.
  HostFixture::TearDown();
  std::filesystem::create_directories(dir);
}

void HostFixture::loadScenarioText(const std::string& text) {
  const std::string path = dir + "/test.scn";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // host reads it.
  std::ofstream(path) << text;
  sim().loadScenario(path);
}

std::string HostFixture::saveScenarioText() {
  const std::string path = dir + "/saved.scn";
  sim().saveScenario(path);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void HostFixture::run(double seconds, double dt) {
  // The slack of 1e-9 s keeps rounding in the summed frame times from adding one frame too many.
  const double end = sim().simTime() + seconds - 1e-9;
  while (sim().simTime() < end) sim().step(dt);
}

HostVessel* HostFixture::vessel(const std::string& name) { return sim().findVessel(name); }

}  // namespace test_support
