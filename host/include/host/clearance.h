// How close the arms come to the rest of the scene and to themselves, by
// the meshes as drawn: every vessel's mesh groups shown outside, posed by
// their animation motions and mesh offsets, measured by the Flexible
// Collision Library on bounding-volume hierarchies of their triangles (one
// per mesh group, built once per mesh, re-posed every measure).
//
// An arm is a vessel whose animations move groups of its meshes; its parts
// are its links (arm_links.h). Every other vessel's parts are its mesh
// groups. What counts: each arm link against every part of another vessel,
// and against the links of its own arm that are not its neighbours in the
// chain; and a vessel an arm carries (hanging on it, directly or further
// down) against every part of the other vessels, as the arm moves it. Left
// out are the pairs in contact by design: where two vessels are attached,
// the arm link at the point (the link nearest it) and the whole vessel on
// the other side, or the two whole vessels where neither is an arm.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "arm_links.h"
#include "OrbiterAPI.h"

struct HostVessel;

namespace host {

class Simulation;

// One side of a pair: an arm's link, or one mesh group of another vessel.
struct ClearancePart {
  const HostVessel* vessel;
  int link;  // the arm's link; -1 for a mesh group of a vessel that is no arm
  std::vector<MeshGroupIndex> groups;
  std::string name;  // "Arm link 3 (pitch1_housing)", "Truss fixture_plates"
};

// Two parts and how far apart they are.
struct PairClearance {
  int first, second;   // parts: the first an arm's link, or what an arm carries
  double distance;     // metres; 0 when they touch or cross
  VECTOR3 nearest[2];  // global points on the first and the second part
};

// A pair in contact by design, left out while the attachment holds.
struct LeftOutPair {
  std::string first, second;  // a part's name, or a whole vessel's
  std::string reason;         // "Arm hangs on Truss (its P0 on C1)"
};

class Clearance {
 public:
  // Builds the shapes of the scene's vessels as they are now: their meshes,
  // which parts they form, which link holds each of an arm's points.
  explicit Clearance(const Simulation& sim);
  ~Clearance();
  Clearance(const Clearance&) = delete;
  Clearance& operator=(const Clearance&) = delete;

  // Whether it was built for the scene as it is: the same vessels and meshes.
  bool fits(const Simulation& sim) const;

  // The scene as posed now: every pair nearer than `limit` metres, and the
  // `count` nearest pairs however far, each pair once, nearest first. Pairs
  // far beyond both are never measured.
  std::vector<PairClearance> measure(double limit, std::size_t count);

  const std::vector<ClearancePart>& parts() const;
  // "Arm link 3 (pitch1_housing) and Truss frames".
  std::string pairName(const PairClearance& pair) const;
  // The pairs left out by the attachments as they are now.
  std::vector<LeftOutPair> leftOut() const;

 private:
  struct Scene;
  std::unique_ptr<Scene> scene_;
};

// Whether a pair `distance` metres apart is too near for `limit`: under it,
// or touching, which is too near even for a limit of 0.
inline bool isUnderClearanceLimit(double distance, double limit) { return distance < limit || distance == 0; }

}  // namespace host
