#include "simulation.h"

#include <optional>
#include <unordered_map>

#include "clearance.h"
#include "film.h"
#include "generic_vessel.h"
#include "OrbiterAPI.h"
#include "operator_actions.h"
#include "output_file.h"
#include "scenario_writer.h"
#include "text_reader.h"
#include "thruster_input.h"

namespace host {
namespace {
Simulation* currentSimulation = nullptr;
}  // namespace

Simulation::Simulation(SimulationOptions options)
    : options_(std::move(options)), log_([this] { return simTime_; }), meshes_(options_.root), modules_(options_.root) {
  currentSimulation = this;
  log_.open(options_.logPath, "armsim host log, data root " + options_.root);
}

Simulation::~Simulation() {
  clearance_.reset();
  // Dialog procedures get their WM_DESTROY while their vessel still exists.
  while (!ops_.dialogs.empty()) ops_.closeDialog(ops_.dialogs.back().get());
  for (auto& v : vessels_) v->object.reset();
  vessels_.clear();
  modules_.clear();
  if (currentSimulation == this) currentSimulation = nullptr;
}

Clearance& Simulation::clearance() {
  if (!clearance_ || !clearance_->fits(*this)) clearance_ = std::make_unique<Clearance>(*this);
  return *clearance_;
}

Simulation& Simulation::current() { return *currentSimulation; }
bool Simulation::exists() { return currentSimulation != nullptr; }

HostVessel* Simulation::findVessel(const std::string& name) const {
  const auto found = vesselsByName_.find(lowerCase(name));
  return found == vesselsByName_.end() ? nullptr : found->second;
}

HostVessel* Simulation::createVesselRecord(const std::string& name, const std::string& className) {
  auto v = std::make_unique<HostVessel>();
  v->name = name;
  v->className = className;
  vesselsByName_.emplace(lowerCase(name), v.get());
  vessels_.push_back(std::move(v));
  return vessels_.back().get();
}

void Simulation::constructVessel(HostVessel& v, const VesselConfig& config) {
  if (!config.module.empty()) {
    v.module = modules_.get(config.module, v.className, log_);
    if (v.module) {
      VESSEL* object = v.module->entries().ovcInit(&v, 1);
      if (object && object->Version() == 3) {
        v.object = {object, v.module->entries().ovcExit};
        v.callbacks = static_cast<VESSEL3*>(object);
        // The host offers no oapiReadItem_* for a module to read items of
        // its own, so there is no config file to hand over.
        v.callbacks->clbkSetClassCaps(nullptr);
        return;
      }
      if (object) v.module->entries().ovcExit(object);
      log_.write("Module " + config.module + " could not create vessel " + v.name);
      v.module = nullptr;
    }
  }
  // A generic vessel from its config, as the simulator makes one when the
  // module is missing.
  auto generic = std::make_unique<GenericVessel>(&v);
  v.callbacks = generic.get();
  v.object = {generic.release(), [](VESSEL* object) { delete static_cast<GenericVessel*>(object); }};
}

// As the simulator does, the config's generic items come after the
// module's class caps and win over them.
void Simulation::finishConfig(HostVessel& v, const VesselConfig& config) {
  VESSEL& vessel = *v.object;
  if (config.size) vessel.SetSize(*config.size);
  if (config.mass) vessel.SetEmptyMass(*config.mass);
  if (!config.meshName.empty()) vessel.AddMesh(oapiLoadMeshGlobal(config.meshName.c_str()));
  if (config.cameraOffset) vessel.SetCameraOffset(*config.cameraOffset);
  for (const ConfigAttachment& a : config.attachments)
    vessel.CreateAttachment(a.toParent, a.pos, a.dir, a.rot, a.id.c_str());
}

HostVessel* Simulation::createVessel(const std::string& name, const std::string& className, const VECTOR3& pos,
                                     const MATRIX3& R) {
  auto config = loadVesselConfig(options_.root, className);
  if (!config) throw InputError(className, "no configuration file for class " + className);
  HostVessel* v = createVesselRecord(name, className);
  v->pos = pos;
  v->R = R;
  constructVessel(*v, *config);
  finishConfig(*v, *config);
  v->callbacks->clbkPostCreation();
  if (!focus_ && v->module) focus_ = v;
  return v;
}

void Simulation::loadScenario(const std::string& path) {
  scenario_ = readScenario(path);
  if (scenario_.mjd >= 0) mjd_ = scenario_.mjd;
  std::vector<PendingAttachment> attachments;
  // Room for all at once: growing a table of 100 000 names rehashes it often.
  vessels_.reserve(vessels_.size() + scenario_.ships.size());
  vesselsByName_.reserve(vessels_.size() + scenario_.ships.size());
  // Many vessels share a few classes: each class's file is read once a load.
  std::unordered_map<std::string, std::optional<VesselConfig>> configs;
  // The simulator's order: each vessel made, its config's points added and
  // its lines read; then the scenario's attachments; then every vessel's
  // post-creation. A module therefore makes the points a scenario may name
  // before post-creation.
  for (ShipEntry& ship : scenario_.ships) {
    const auto [known, added] = configs.try_emplace(ship.className);
    if (added) known->second = loadVesselConfig(options_.root, ship.className);
    const std::optional<VesselConfig>& config = known->second;
    if (!config) throw InputError(path, ship.headerLine, "no configuration file for vessel class " + ship.className);
    HostVessel* v = createVesselRecord(ship.name, ship.className);
    constructVessel(*v, *config);
    finishConfig(*v, *config);
    HostScenarioFile file;
    file.lines = &ship.lines;
    file.file = path;
    VesselLoadContext ctx{v, &file, &attachments, {}, 0};
    v->callbacks->clbkLoadStateEx(&file, &ctx);
    if (!ctx.errors.empty()) throw InputError(path, ctx.firstErrorLine, ctx.errors.front());
    // Nothing reads a vessel's lines again: they go while they are in the cache.
    std::vector<ScenarioLine>().swap(ship.lines);
  }
  for (const PendingAttachment& a : attachments) applyAttachment(a);
  placeAllChildren();
  for (const auto& v : vessels_) v->callbacks->clbkPostCreation();
  // The scene starts as loaded, points its vessels moved in post-creation
  // included: what the script sees before the first frame is what that
  // frame's pre-steps see.
  placeAllChildren();
  focus_ = findVessel(scenario_.focus);
  for (size_t i = 0; i < vessels_.size() && !focus_; ++i)
    if (vessels_[i]->module) focus_ = vessels_[i].get();
  if (scenario_.internalView) ops_.internalView = *scenario_.internalView;
  for (const std::string& ignored : scenario_.ignored) log_.write(ignored);
  log_.write("Scenario " + path + " loaded: " + std::to_string(vessels_.size()) + " vessels");
}

void Simulation::applyAttachment(const PendingAttachment& a) {
  HostVessel* parent = findVessel(a.parentName);
  if (!parent) throw InputError(a.file, a.line, "no vessel named " + a.parentName + " to attach to");
  // A point a missing module would have made: as the simulator does, the
  // child stays free, and the line waits in the file for that module.
  const std::string link = std::to_string(a.childPoint) + ":" + std::to_string(a.parentPoint) + "," + a.parentName;
  if (a.childPoint >= static_cast<long long>(a.child->parentPoints.size())) {
    log_.write("ATTACHED " + link + ": " + a.child->name + " has no point " + std::to_string(a.childPoint) +
               " to hang on " + parent->name + " by; it stays free");
    a.child->unmadeAttachment = link;
    return;
  }
  if (a.parentPoint >= static_cast<long long>(parent->childPoints.size())) {
    log_.write("ATTACHED " + link + ": " + parent->name + " has no point " + std::to_string(a.parentPoint) + " for " +
               a.child->name + " to hang on; it stays free");
    a.child->unmadeAttachment = link;
    return;
  }
  switch (attachments_.join(parent->childPoints[a.parentPoint].get(), a.child->parentPoints[a.childPoint].get())) {
    case AttachmentTree::Join::Made:
      return;
    case AttachmentTree::Join::PointInUse:
      throw InputError(a.file, a.line, "the attachment point is already in use");
    case AttachmentTree::Join::Loop:
      throw InputError(a.file, a.line,
                       "a loop: " + a.child->name +
                           (parent == a.child ? " cannot hang on itself"
                                              : " cannot hang on " + parent->name + ", which hangs below it"));
  }
}

std::string Simulation::scenarioText() const {
  const Log::Pause quiet(log_);
  return composeScenario(scenario_, scenarioState());
}

ScenarioState Simulation::scenarioState() const { return {vessels_, focus_, ops_.internalView, mjd_}; }

void Simulation::saveScenario(const std::string& path) {
  writeOutputFile(path, composeScenario(scenario_, scenarioState()));
  log_.write("Scenario saved: " + path);
}

// A generic vessel's step callbacks are VESSEL2's, which do nothing, and it
// reads no thruster levels: only the modules' vessels take part in these
// phases, which matters among thousands of payloads. The size is read anew
// each time, since a module's callback may add vessels.
void Simulation::step(double dt) {
  simStep_ = dt;
  runDialogTimers(*this, windowTime(*this));
  for (size_t i = 0; i < vessels_.size(); ++i)
    if (vessels_[i]->module) vessels_[i]->callbacks->clbkPreStep(simTime_, dt, mjd_);
  takeThrusterInput();
  const double stepEnd = simTime_ + dt;
  const double stepEndMjd = mjd_ + dt / 86400.0;
  runPostSteps(stepEnd, dt, stepEndMjd);
  // The finalising update: what the step changed becomes current at once.
  placeAllChildren();
  simTime_ = stepEnd;
  mjd_ = stepEndMjd;
  if (options_.visuals) drawVessels();
  drawRequestedHud(*this);
  shootFilm(*this);
  frameStart_ = simTime_;
}

void Simulation::takeThrusterInput() {
  for (size_t i = 0; i < vessels_.size(); ++i)
    if (vessels_[i]->module) setThrusterLevelsFromInput(*vessels_[i]);
}

// Until the finalising update the clock, oapiGetSimTime, and every vessel's
// placement stay those of the step's start; the callback is told the step's
// end.
void Simulation::runPostSteps(double stepEnd, double dt, double stepEndMjd) {
  for (size_t i = 0; i < vessels_.size(); ++i)
    if (vessels_[i]->module) vessels_[i]->callbacks->clbkPostStep(stepEnd, dt, stepEndMjd);
}

void Simulation::drawVessels() {
  for (const auto& v : vessels_)
    if (v->module) v->rig.drawPointArrays();
}

}  // namespace host
