// The simulation the host runs: vessels, clock, and the operator's channels
// (keyboard, attitude controls, dialogs, input boxes, camera, HUD). The
// host's global functions act on the one current simulation.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "attachment_tree.h"
#include "host_vessel.h"
#include "input_error.h"
#include "log.h"
#include "mesh_cache.h"
#include "module_library.h"
#include "operator_services.h"
#include "scenario.h"
#include "sound_service.h"
#include "vessel_config.h"

namespace host {

class Clearance;
struct ScenarioState;

struct SimulationOptions {
  std::string root;         // the data root
  std::string logPath = "armsim.log";
  bool soundService = true;  // false: connections to the sound service give -1
  // false: as the simulator without a graphics client (its server mode),
  // nothing is drawn, so point arrays that animations carry never move.
  bool visuals = true;
};

class Simulation {
 public:
  explicit Simulation(SimulationOptions options);
  ~Simulation();  // ends every vessel (ovcExit), then unloads the modules (ExitModule)
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // The simulation the host's global functions use; set while one exists.
  static Simulation& current();
  static bool exists();

  // Loads a scenario file (creating every vessel, reading its lines,
  // applying ATTACHED lines, calling post-creation, and placing attached
  // children for the points as post-creation left them). Throws InputError.
  void loadScenario(const std::string& path);
  // Writes the scenario as the simulator saves it, whole or not at all
  // (writeOutputFile); logs the save once it is done.
  void saveScenario(const std::string& path);
  // The text saveScenario writes. It is no save to a file: what the
  // modules log while writing it does not reach the log.
  std::string scenarioText() const;

  // Creates a vessel of a class outside a scenario (tests); post-creation runs.
  HostVessel* createVessel(const std::string& name, const std::string& className, const VECTOR3& pos,
                           const MATRIX3& R);

  // One frame of length dt, in the simulator's phases: dialog timers due,
  // every vessel's pre-step, thruster levels from the operator's input,
  // every vessel's post-step (which sees the step's start), the finalising
  // update (attached children placed, the clock advanced), drawing (the
  // point arrays of every vessel, unless without visuals), the focus
  // vessel's HUD if requested, the film's picture when one is due.
  void step(double dt);

  const std::string& scenarioPath() const { return scenario_.path; }  // empty before a scenario loads
  double simTime() const { return simTime_; }
  // The simulation time the frame running started at; between frames, the
  // next frame's.
  double frameStart() const { return frameStart_; }
  double simStep() const { return simStep_; }
  double mjd() const { return mjd_; }

  const std::vector<std::unique_ptr<HostVessel>>& vessels() const { return vessels_; }
  HostVessel* findVessel(const std::string& name) const;  // case-blind
  HostVessel* focus() const { return focus_; }
  void setFocus(HostVessel* v) { focus_ = v; }

  // Attachments: join and part, each logged at once, and the placement of
  // children, which as in the simulator waits for the finalising update of
  // a step (placeAllChildren).
  // Joins the points; false when the join is refused.
  bool attach(HostAttachment* parentPoint, HostAttachment* childPoint) {
    return attachments_.attach(parentPoint, childPoint);
  }
  // Lets go of the child on a parent's point.
  void detach(HostAttachment* point) { attachments_.detach(point); }
  // Places every attached child on its parent's point, parents first.
  void placeAllChildren() { attachments_.placeAllChildren(vessels_); }

  // How close the arms come to the scene, built when first asked for and
  // again when vessels or meshes came or went.
  Clearance& clearance();

  MeshCache& meshes() { return meshes_; }
  ModuleRegistry& modules() { return modules_; }
  Log& log() { return log_; }
  StatusLine& statusLine() { return status_; }
  OperatorServices& ops() { return ops_; }
  SoundService& sound() { return sound_; }
  const SimulationOptions& options() const { return options_; }

 private:
  HostVessel* createVesselRecord(const std::string& name, const std::string& className);
  void constructVessel(HostVessel& v, const VesselConfig& config);
  // The config's generic items and its attachment points.
  void finishConfig(HostVessel& v, const VesselConfig& config);
  void applyAttachment(const PendingAttachment& a);
  // The phases of a step after the pre-steps.
  void takeThrusterInput();
  void runPostSteps(double stepEnd, double dt, double stepEndMjd);
  void drawVessels();

  // What of the moment a saved scenario shows.
  ScenarioState scenarioState() const;

  SimulationOptions options_;
  Log log_;
  StatusLine status_;
  MeshCache meshes_;
  ModuleRegistry modules_;
  OperatorServices ops_;
  SoundService sound_;
  ScenarioDocument scenario_;
  std::vector<std::unique_ptr<HostVessel>> vessels_;
  std::unordered_map<std::string, HostVessel*> vesselsByName_;  // by lower-case name
  HostVessel* focus_ = nullptr;
  AttachmentTree attachments_{log_};
  std::unique_ptr<Clearance> clearance_;
  double simTime_ = 0, simStep_ = 0, mjd_ = 51544.5;
  double frameStart_ = 0;
};

}  // namespace host
