// Speed of the station arm running on the host: a driven frame, an hour of
// driving as the runner plays it, the grapple search among many vessels,
// loading and saving a scenario of many payloads, and the PNG picture of the
// example scene; a driven frame of each arm's example scene with and without
// its clearance watched.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <unistd.h>

#include "clearance_watch.h"
#include "grapple_search.h"
#include "operator_actions.h"
#include "scene_picture.h"
#include "script.h"
#include "simulation.h"

namespace {

constexpr double FRAME = 0.02;  // s, 50 frames a second
constexpr int HOUR_FRAMES = 180000;
// The example scene: the arm on the truss's middle fixture, one payload.
const std::string STATION_SCENARIO = std::string(ARM_DATA_ROOT) + "/Scenarios/TavrikStation.scn";
// The module arm's: the arm on a station module, one payload.
const std::string MODULE_SCENARIO = std::string(ARM_DATA_ROOT) + "/Scenarios/OstrelModule.scn";
// The end effector flown up and down, 5 s each way, for an hour.
const std::string DRIVEN_HOUR_SCRIPT = std::string(ARM_BENCH_DIR) + "/DrivenHour.txt";

// The files of this run, removed at its end.
struct BenchFolder {
  std::string path =
      std::filesystem::temp_directory_path().string() + "/arm_bench_" + std::to_string(getpid());
  BenchFolder() { std::filesystem::create_directories(path); }
  ~BenchFolder() { std::filesystem::remove_all(path); }
};

const std::string& benchFolder() {
  static const BenchFolder folder;
  return folder.path;
}

std::unique_ptr<host::Simulation> makeSimulation() {
  host::SimulationOptions options;
  options.root = ARM_DATA_ROOT;
  options.logPath = benchFolder() + "/host.log";
  return std::make_unique<host::Simulation>(options);
}

std::string payloadEntry(int number, const VECTOR3& at) {
  std::ostringstream entry;
  entry << "P" << number << ":Payload\n  STATUS Orbiting Earth\n  RPOS " << at.x << " " << at.y << " " << at.z
        << "\n  AROT 0 0 0\nEND\n";
  return entry.str();
}

// The example scene with `payloads` more payloads: within `radius` metres of
// `centre` at random, or, with radius 0, on a 10 m grid far from the arm.
std::string stationWithPayloads(int payloads, const VECTOR3& centre, double radius) {
  std::ifstream example(STATION_SCENARIO);
  std::stringstream text;
  text << example.rdbuf();
  std::string scenario = text.str();
  std::string extra;
  std::mt19937 random(1);
  std::uniform_real_distribution<double> coordinate(-1, 1);
  for (int number = 0; number < payloads; ++number) {
    VECTOR3 at = _V(1000.0 + 10 * (number % 100), 10.0 * (number / 100 % 100), 10.0 * (number / 10000));
    if (radius > 0) {
      do at = _V(coordinate(random), coordinate(random), coordinate(random));
      while (length(at) > 1);
      at = centre + at * radius;
    }
    extra += payloadEntry(number, at);
  }
  scenario.insert(scenario.rfind("END_SHIPS"), extra);
  return scenario;
}

std::string writeScenario(const std::string& name, const std::string& text) {
  const std::string path = benchFolder() + "/" + name;
  std::ofstream(path) << text;
  return path;
}

void pressKey(host::Simulation& sim, int key, bool down) {
  host::ScriptAction action;
  action.verb = host::ScriptVerb::Key;
  action.key = key;
  action.down = down;
  host::applyAction(sim, "bench", action);
}

// Steps frames with the end effector flown up and down, 5 s each way, as
// DrivenHour.txt does; a watch, if given, checks each frame's end.
void runDrivenFrames(benchmark::State& state, host::Simulation& sim, host::ClearanceWatch* watch = nullptr) {
  constexpr int FRAMES_EACH_WAY = 250;
  const int upKey = host::keyCodeByName("UP"), downKey = host::keyCodeByName("DOWN");
  int frame = 0;
  bool up = true;
  pressKey(sim, upKey, true);
  for (auto _ : state) {
    if (++frame == FRAMES_EACH_WAY) {
      pressKey(sim, up ? upKey : downKey, false);
      up = !up;
      pressKey(sim, up ? upKey : downKey, true);
      frame = 0;
    }
    sim.step(FRAME);
    if (watch) watch->check(sim);
  }
}

void BM_DrivenStationArmFrame(benchmark::State& state) {
  auto sim = makeSimulation();
  sim->loadScenario(STATION_SCENARIO);
  runDrivenFrames(state, *sim);
}

// Where the active LEE's grapple frame is at the start: the payloads are
// strewn around it.
VECTOR3 activeLeeTip(host::Simulation& sim) {
  VESSEL* arm = sim.findVessel("Arm")->object.get();
  return arm::globalFrame(*arm, arm->GetAttachmentHandle(false, 1)).pos;
}

// 10 000 payloads within 15 m of the LEE, inside the search's coarse test
// (ten payload sizes, 20 m).
constexpr int NEAR_PAYLOADS = 10000;
constexpr double NEAR_RADIUS = 15;

std::unique_ptr<host::Simulation> stationAmongPayloads() {
  auto sim = makeSimulation();
  sim->loadScenario(STATION_SCENARIO);
  const VECTOR3 tip = activeLeeTip(*sim);
  sim = makeSimulation();
  sim->loadScenario(writeScenario("near.scn", stationWithPayloads(NEAR_PAYLOADS, tip, NEAR_RADIUS)));
  return sim;
}

void BM_MovingArmFrameAmongPayloads(benchmark::State& state) {
  auto sim = stationAmongPayloads();
  runDrivenFrames(state, *sim);
}

void BM_GrappleSearchAmongPayloads(benchmark::State& state) {
  auto sim = stationAmongPayloads();
  sim->step(FRAME);
  VESSEL* arm = sim->findVessel("Arm")->object.get();
  const ATTACHMENTHANDLE lee = arm->GetAttachmentHandle(false, 1);
  VESSEL* target = nullptr;
  for (auto _ : state)
    benchmark::DoNotOptimize(arm::findGrappleTarget(*arm, lee, arm::GrapplePoints::Payloads, target));
}

// An hour of DrivenHour.txt at 50 frames a second, as `armsim run` plays it.
void BM_DrivenHour(benchmark::State& state) {
  const host::Script script = host::readScript(DRIVEN_HOUR_SCRIPT);
  for (auto _ : state) {
    auto sim = makeSimulation();
    sim->loadScenario(STATION_SCENARIO);
    std::size_t next = 0;
    for (int frame = 0; frame < HOUR_FRAMES; ++frame) {
      for (; next < script.actions.size() && script.actions[next].time <= sim->simTime() + 1e-9; ++next)
        host::applyAction(*sim, script.file, script.actions[next]);
      sim->step(FRAME);
    }
  }
}

void BM_LoadAndSave(benchmark::State& state) {
  const int payloads = static_cast<int>(state.range(0));
  const std::string path = writeScenario("many.scn", stationWithPayloads(payloads, _V(0, 0, 0), 0));
  const std::string saved = benchFolder() + "/saved.scn";
  for (auto _ : state) {
    auto sim = makeSimulation();
    sim->loadScenario(path);
    sim->saveScenario(saved);
  }
}

// A driven frame of each arm's example scene (0: the station arm's, 1: the
// module arm's), plain, and watched as `armsim run --clearance 0.1` does:
// the difference is what the clearance costs a frame.
const std::string& exampleScene(const benchmark::State& state) {
  return state.range(0) == 0 ? STATION_SCENARIO : MODULE_SCENARIO;
}

void BM_DrivenExampleFrame(benchmark::State& state) {
  auto sim = makeSimulation();
  sim->loadScenario(exampleScene(state));
  runDrivenFrames(state, *sim);
}

void BM_DrivenExampleFrameWatched(benchmark::State& state) {
  auto sim = makeSimulation();
  sim->loadScenario(exampleScene(state));
  host::ClearanceWatch watch(0.1);
  runDrivenFrames(state, *sim, &watch);
}

// The example scene's picture as `picture FILE.png` draws it, before the write.
void BM_ExampleScenePng(benchmark::State& state) {
  auto sim = makeSimulation();
  sim->loadScenario(STATION_SCENARIO);
  sim->step(FRAME);
  for (auto _ : state) benchmark::DoNotOptimize(host::scenePicture(*sim, host::SceneView{}).png());
}

}  // namespace

#define HOST_BENCHMARK(function) \
  BENCHMARK(function)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5)->DisplayAggregatesOnly(true)
#define ONCE_BENCHMARK(function) \
  BENCHMARK(function)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->DisplayAggregatesOnly(true)

HOST_BENCHMARK(BM_DrivenStationArmFrame);
HOST_BENCHMARK(BM_GrappleSearchAmongPayloads);
HOST_BENCHMARK(BM_MovingArmFrameAmongPayloads);
HOST_BENCHMARK(BM_DrivenExampleFrame)->Arg(0)->Arg(1);
HOST_BENCHMARK(BM_DrivenExampleFrameWatched)->Arg(0)->Arg(1);
BENCHMARK(BM_ExampleScenePng)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
ONCE_BENCHMARK(BM_DrivenHour);
ONCE_BENCHMARK(BM_LoadAndSave)->Arg(10000)->Arg(100000);
