// An arm's links as the host sees them: the parts of its meshes that move
// together. The host reads no module's internals; the animation components
// a module registered say which mesh groups each joint turns and which
// component hangs on which. A link is one component's own groups (those
// whose motion is that component's, not a child's); the base link is every
// group no component moves. A link hangs on the link of its component's
// parent, the nearest one up the chain that has groups of its own. Side
// branches off the chain join the chain's links (chainLinks).
#pragma once

#include <vector>

#include "OrbiterAPI.h"

struct HostVessel;

namespace host {

struct MeshGroupIndex {
  UINT mesh;   // the vessel's mesh index
  UINT group;  // the group's index in that mesh
};

struct ArmLink {
  std::vector<MeshGroupIndex> groups;
  int parent = -1;  // the link it hangs on; -1 for the base link, which comes first
};

// The links of the vessel's meshes shown outside (what the scene can touch):
// the base link first, then one per component with groups of its own, in
// the order the components were added. Empty when no component moves a
// group of those meshes: the vessel is no arm.
std::vector<ArmLink> armLinks(const HostVessel& vessel);

// The arm's chain: the links on the way from the base to each of `ends`
// (those that hold the arm's attachment points) stay links; any other (a
// side branch: a camera on its boom) joins the link of the chain it hangs
// on, and moves with it. Where no end is given beyond the base, every link
// stays. `merged` gets each link's index in the result.
std::vector<ArmLink> chainLinks(const std::vector<ArmLink>& links, const std::vector<int>& ends, std::vector<int>& merged);

// Links next to each other in the chain, one hanging on the other.
bool areNeighbours(const std::vector<ArmLink>& links, int a, int b);

}  // namespace host
