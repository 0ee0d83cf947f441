// The telemetry file of `armsim run --telemetry FILE.csv`: the focus arm's
// figures (arm_telemetry.h) after every frame, one row each, under a header
// that names the columns, and with --clearance the nearest pair's distance
// as the clearance watch measured it that frame. The file is written whole
// once the run is over.
#pragma once

#include <string>

#include "arm_telemetry.h"
#include "clearance_watch.h"
#include "simulation.h"

namespace runner {

class TelemetryCsv {
 public:
  // Follows the vessel that has the focus now. Throws host::InputError
  // naming the scenario file when there is none or it answers no telemetry
  // (it is no arm). With a clearance watch, each row ends in the distance
  // it measured; it checks each frame before the row is added.
  TelemetryCsv(const host::Simulation& sim, const std::string& scenario, const host::ClearanceWatch* clearance);

  // The row of the frame just run.
  void addFrame(const host::Simulation& sim);

  // The header and every row so far, as the file holds them.
  const std::string& text() const { return text_; }

 private:
  std::string vessel_;
  host::TelemetryReader reader_;
  const host::ClearanceWatch* clearance_;
  size_t joints_ = 0, lees_ = 0;  // the header's
  std::string text_;
};

}  // namespace runner
