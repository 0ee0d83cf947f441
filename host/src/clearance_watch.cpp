/*
 * Each check measures the arm pairs near the limit, warns when one comes under it or starts to
 * touch, and notes when one clears. What was near last time lives in near_, so messages come on
 * changes, not on every step. The closest approach of the run is kept separately for closestText.
 */
#include "clearance_watch.h"

#include <vector>

#include "clearance.h"
#include "formatted.h"
#include "simulation.h"

namespace host {

std::string ClearanceWatch::approachText(double time, const std::string& pair, double distance) const {
  if (distance == 0) return formatted("t=%.3f s: %s in contact", time, pair.c_str());
  return formatted("t=%.3f s: %s %.3f m apart, under the clearance limit %.3f m", time, pair.c_str(), distance,
                   limit_);
}

void ClearanceWatch::check(Simulation& sim) {
  Clearance& clearance = sim.clearance();
  const double time = sim.simTime();
  const std::vector<PairClearance> measured = clearance.measure(limit_, 1);
  lastNearest_ = measured.empty() ? std::nullopt : std::optional<double>(measured[0].distance);
  // Strictly less, so on a tie the earliest time stays.
  if (!measured.empty() && (!closest_ || measured[0].distance < closest_->distance))
    closest_ = ClearanceApproach{measured[0].distance, time, clearance.pairName(measured[0])};
  // Built afresh from this measurement; a pair missing here but present in near_ has cleared.
  std::map<PairKey, Approach> nowNear;
  for (const PairClearance& pair : measured) {
    if (!isUnderClearanceLimit(pair.distance, limit_)) continue;
    const PairKey key{pair.first, pair.second};
    const auto was = near_.find(key);
    // A pair that comes near warns, and so does one that comes to touch.
    if (was == near_.end() || (pair.distance == 0 && was->second.last > 0)) {
      names_[key] = clearance.pairName(pair);
      sim.log().warn(approachText(time, names_[key], pair.distance));
    }
    // The nearest distance and its time change only on a new minimum: after 0.05 then 0.08,
    // nearest stays 0.05 and last becomes 0.08.
    const bool nearer = was == near_.end() || pair.distance < was->second.nearest;
    nowNear[key] = nearer ? Approach{pair.distance, time, pair.distance}
                          : Approach{was->second.nearest, was->second.time, pair.distance};
  }
  // Runs before near_ is replaced. The name comes from names_, filled when the pair first warned,
  // as the pair may no longer be measured.
  for (const auto& [key, approach] : near_)
    if (!nowNear.count(key)) sim.log().note(clearedText(time, names_[key], approach));
  near_ = std::move(nowNear);
}

std::string ClearanceWatch::clearedText(double time, const std::string& pair, const Approach& approach) const {
  if (limit_ == 0) return formatted("t=%.3f s: %s no longer in contact", time, pair.c_str());
  return formatted("t=%.3f s: %s clear again, %.3f m or more apart (nearest %.3f m at t=%.3f s)", time, pair.c_str(),
                   limit_, approach.nearest, approach.time);
}

std::string ClearanceWatch::closestText() const {
  if (!closest_) return "closest approach: no arm in the scene";
  return formatted("closest approach: %.3f m at t=%.3f s, %s", closest_->distance, closest_->time,
                   closest_->pair.c_str());
}

}  // namespace host
