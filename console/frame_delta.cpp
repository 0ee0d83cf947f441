#include "frame_delta.h"

#include <map>
#include <utility>

namespace console {
namespace {

using nlohmann::json;

// Fields sent whole when they differ; the vessels, the HUD and the dialog
// change a little at a time and are told part by part.
constexpr const char* kWholeFields[] = {"t", "paused", "rate", "focus", "attitude",
                                        "camera", "status", "inputBox", "telemetry", "clearance"};

using GroupKey = std::pair<json, json>;  // mesh, group

std::map<GroupKey, json> groupMotions(const json& vessel) {
  std::map<GroupKey, json> motions;
  for (const json& placed : vessel["groups"]) motions[{placed[0], placed[1]}] = placed[2];
  return motions;
}

// The groups placed anew, those of a mesh with the same placement together
// ([mesh, [group, ...], placement]): a shift of a mesh's offset moves all
// its groups alike.
json placedAnew(const json& before, const json& now) {
  const std::map<GroupKey, json> was = groupMotions(before);
  json moved = json::array();
  std::map<std::pair<json, json>, size_t> entries;  // mesh and placement -> entry in moved
  for (const json& placed : now["groups"]) {
    const auto found = was.find({placed[0], placed[1]});
    if (found != was.end() && found->second == placed[2]) continue;
    const auto entry = entries.try_emplace({placed[0], placed[2]}, moved.size());
    if (entry.second) moved.push_back(json::array({placed[0], json::array(), placed[2]}));
    moved[entry.first->second][1].push_back(placed[1]);
  }
  return moved;
}

// A vessel's change: its pose where it moved, the groups placed anew, and
// the groups back at the identity (`unmoved`).
json vesselChange(const json& before, const json& now) {
  json change = {{"name", now["name"]}};
  for (const char* field : {"position", "rotation"})
    if (before[field] != now[field]) change[field] = now[field];
  const std::map<GroupKey, json> was = groupMotions(before);
  json moved = placedAnew(before, now);
  const std::map<GroupKey, json> is = groupMotions(now);
  json unmoved = json::array();
  for (const auto& [key, motion] : was)
    if (!is.count(key)) unmoved.push_back(json::array({key.first, key.second}));
  if (!moved.empty()) change["groups"] = std::move(moved);
  if (!unmoved.empty()) change["unmoved"] = std::move(unmoved);
  return change;
}

json vesselNames(const json& vessels) {
  json names = json::array();
  for (const json& vessel : vessels) names.push_back(vessel["name"]);
  return names;
}

// The same vessels in the same order change in place ("moved"); any other
// list is sent whole.
void addVessels(const json& before, const json& now, json& delta) {
  if (vesselNames(before) != vesselNames(now)) {
    delta["vessels"] = now;
    return;
  }
  json moved = json::array();
  for (size_t i = 0; i < now.size(); ++i) {
    json change = vesselChange(before[i], now[i]);
    if (change.size() > 1) moved.push_back(std::move(change));
  }
  if (!moved.empty()) delta["moved"] = std::move(moved);
}

// A list's entries that differ, by place: [[index, entry or its changed
// fields], ...]. Lists of one length only.
template <class Change>
json changesByPlace(const json& before, const json& now, Change change) {
  json changes = json::array();
  for (size_t i = 0; i < now.size(); ++i)
    if (before[i] != now[i]) changes.push_back(json::array({i, change(before[i], now[i])}));
  return changes;
}

// The same HUD (size, marker size and number of operations) changes
// operation by operation ("hudOps"): a moving arm rewrites a few lines of
// text. Any other HUD is sent whole.
void addHud(const json& before, const json& now, json& delta) {
  if (before == now) return;
  const bool sameShape = before.is_object() && now.is_object() && before["width"] == now["width"] &&
                          before["height"] == now["height"] && before["markersize"] == now["markersize"] &&
                          before["ops"].size() == now["ops"].size();
  if (!sameShape) {
    delta["hud"] = now;
    return;
  }
  delta["hudOps"] = changesByPlace(before["ops"], now["ops"], [](const json&, const json& op) { return op; });
}

bool sameDialogShape(const json& before, const json& now) {
  for (const char* field : {"title", "width", "height"})
    if (before[field] != now[field]) return false;
  return before["controls"].size() == now["controls"].size();
}

// A control's fields that differ.
json controlChange(const json& before, const json& now) {
  json fields = json::object();
  for (const auto& [field, value] : now.items())
    if (before[field] != value) fields[field] = value;
  return fields;
}

// The same dialog changes control by control ("controls"); a dialog that
// opens, closes or is another is sent whole.
void addDialog(const json& before, const json& now, json& delta) {
  if (before.is_null() || now.is_null() || !sameDialogShape(before, now)) {
    if (before != now) delta["dialog"] = now;
    return;
  }
  // By place in the list: the group boxes share an id.
  json changes = changesByPlace(before["controls"], now["controls"], controlChange);
  if (!changes.empty()) delta["controls"] = std::move(changes);
}

}  // namespace

json frameDelta(const json& base, const json& frame) {
  json delta = {{"type", "frame"}};
  for (const char* field : kWholeFields)
    if (base.value(field, json()) != frame.value(field, json())) delta[field] = frame.value(field, json());
  addVessels(base["vessels"], frame["vessels"], delta);
  addHud(base["hud"], frame["hud"], delta);
  addDialog(base["dialog"], frame["dialog"], delta);
  return delta;
}

}  // namespace console
