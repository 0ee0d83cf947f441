/*
 * Divides a vessel's externally visible mesh groups into links that each move as one body, then
 * reduces them to the chain that matters. Groups go to the component that moves them, and unmoved
 * ones to link 0, the base. Both lists keep a parent before its children, which lets parent
 * indices be resolved in a single pass; the base has parent -1.
 */
#include "arm_links.h"

#include <algorithm>
#include <map>

#include "host_vessel.h"

namespace host {
namespace {

bool isShownOutside(const MeshSlot& slot) { return slot.mesh && (slot.visibility & MESHVIS_EXTERNAL); }

// The link of the nearest component up the chain from `c` (itself
// included) that has one; the base link where none has.
int linkUp(const HostAnimationComponent* c, const std::map<const HostAnimationComponent*, int>& linkOf) {
  // Components that move no visible group have no link, so the walk passes over them.
  for (; c; c = c->parent) {
    const auto found = linkOf.find(c);
    if (found != linkOf.end()) return found->second;
  }
  return 0;
}

}  // namespace

std::vector<ArmLink> armLinks(const HostVessel& vessel) {
  std::vector<MeshGroupIndex> base;
  std::map<const HostAnimationComponent*, std::vector<MeshGroupIndex>> owned;
  for (size_t m = 0; m < vessel.meshes.size(); ++m) {
    if (!isShownOutside(vessel.meshes[m])) continue;
    const auto mesh = static_cast<UINT>(m);
    for (size_t g = 0; g < vessel.meshes[m].mesh->mesh.groups.size(); ++g) {
      const auto group = static_cast<UINT>(g);
      const HostAnimationComponent* mover = vessel.rig.groupMover(mesh, group);
      (mover ? owned[mover] : base).push_back({mesh, group});
    }
  }
  // Without a moved group the vessel has no links at all, not even a base; callers can tell an arm
  // by this.
  if (owned.empty()) return {};
  // The base is made even when it has no groups, so that index 0 is valid as linkUp's fallback.
  std::vector<ArmLink> links{{std::move(base), -1}};
  std::map<const HostAnimationComponent*, int> linkOf;
  // Parents come before their children, so a parent's link is known first.
  for (const auto& component : vessel.rig.components()) {
    const auto groups = owned.find(component.get());
    if (groups == owned.end()) continue;
    links.push_back({std::move(groups->second), linkUp(component->parent, linkOf)});
    linkOf[component.get()] = static_cast<int>(links.size()) - 1;
  }
  return links;
}

// Needs at least the base link. With parents -1, 0, 1, 1 and end 2, link 3 is off the chain and
// joins link 1, so merged becomes 0, 1, 2, 1.
std::vector<ArmLink> chainLinks(const std::vector<ArmLink>& links, const std::vector<int>& ends, std::vector<int>& merged) {
  std::vector<char> onChain(links.size(), 0);
  onChain[0] = 1;
  for (int end : ends)
    for (int l = end; l >= 0 && !onChain[static_cast<size_t>(l)]; l = links[static_cast<size_t>(l)].parent)
      onChain[static_cast<size_t>(l)] = 1;
  // When the ends mark nothing beyond the base, every link is kept; otherwise the whole arm would
  // collapse into one.
  const bool branches = std::count(onChain.begin(), onChain.end(), 1) > 1;
  merged.assign(links.size(), -1);
  std::vector<ArmLink> chain;
  // A link's parent comes before it, so the link it joins is placed first.
  for (size_t l = 0; l < links.size(); ++l) {
    const int parent = links[l].parent;
    if (onChain[l] || !branches) {
      merged[l] = static_cast<int>(chain.size());
      chain.push_back({links[l].groups, parent < 0 ? -1 : merged[static_cast<size_t>(parent)]});
    } else {
      // The parent index is valid here: only the base lacks a parent, and it is on the chain from
      // the start.
      merged[l] = merged[static_cast<size_t>(parent)];
      auto& joined = chain[static_cast<size_t>(merged[l])].groups;
      joined.insert(joined.end(), links[l].groups.begin(), links[l].groups.end());
    }
  }
  return chain;
}

bool areNeighbours(const std::vector<ArmLink>& links, int a, int b) {
  return links[static_cast<size_t>(a)].parent == b || links[static_cast<size_t>(b)].parent == a;
}

}  // namespace host
