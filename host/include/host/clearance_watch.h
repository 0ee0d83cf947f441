// A run's watch on clearance (armsim run --clearance LIMIT): after each
// frame, a warning when a pair comes nearer than the limit (a contact,
// distance 0, whatever the limit), a line when it is clear again, and the
// closest approach of the whole run.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace host {

class Simulation;

struct ClearanceApproach {
  double distance;  // metres
  double time;      // seconds of simulation time, at the end of the frame
  std::string pair;
};

class ClearanceWatch {
 public:
  explicit ClearanceWatch(double limit) : limit_(limit) {}

  // The scene as the frame just ended left it.
  void check(Simulation& sim);

  // The nearest any pair came, at the first frame it came that near;
  // nothing when the scene has no pair to measure.
  const std::optional<ClearanceApproach>& closest() const { return closest_; }
  // "closest approach: 0.042 m at t=12.700 s, PAIR", or that there was none.
  std::string closestText() const;
  // The nearest pair's distance at the last check, in metres; nothing when
  // the scene had no pair to measure.
  std::optional<double> lastNearest() const { return lastNearest_; }

 private:
  struct Approach {
    double nearest, time;  // the nearest while under the limit, and when
    double last;           // at the last frame
  };
  using PairKey = std::pair<int, int>;  // the clearance's parts
  std::string approachText(double time, const std::string& pair, double distance) const;
  std::string clearedText(double time, const std::string& pair, const Approach& approach) const;

  double limit_;  // metres
  std::map<PairKey, Approach> near_;  // the pairs under the limit now
  std::map<PairKey, std::string> names_;
  std::optional<ClearanceApproach> closest_;
  std::optional<double> lastNearest_;
};

}  // namespace host
