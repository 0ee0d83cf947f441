#include "attachment_tree.h"

#include <cmath>
#include <string>

#include "OrbiterAPI.h"

namespace host {
namespace {
// Columns: the unit direction, the rotation reference made normal to it,
// and their cross product.
MATRIX3 pointFrame(const VECTOR3& dir, const VECTOR3& rot) {
  const VECTOR3 d = unit(dir);
  VECTOR3 r = rot - d * dotp(d, rot);
  if (length(r) < 1e-12) r = std::fabs(d.x) < 0.9 ? crossp(d, _V(1, 0, 0)) : crossp(d, _V(0, 1, 0));
  r = unit(r);
  const VECTOR3 t = crossp(d, r);
  return {{d.x, r.x, t.x, d.y, r.y, t.y, d.z, r.z, t.z}};
}

// True when `parent` is `child` or hangs below it. Searched from both ends
// at once, up from the parent and down through the child's subtree, and
// done when either search is: building a tree of n vessels one join at a
// time then costs about n log n steps in whatever order the joins come.
bool hangsBelow(const HostVessel* parent, const HostVessel* child) {
  std::vector<const HostVessel*> below{child};
  for (const HostVessel* above = parent; above && !below.empty(); above = above->parent()) {
    if (above == child) return true;
    const HostVessel* next = below.back();
    below.pop_back();
    if (next == parent) return true;
    for (const auto& point : next->childPoints)
      if (point->link) below.push_back(point->link->owner);
  }
  return false;
}
}  // namespace

AttachmentTree::Join AttachmentTree::joinable(const HostAttachment* parentPoint, const HostAttachment* childPoint) {
  if (parentPoint->toParent || !childPoint->toParent || parentPoint->link) return Join::PointInUse;
  if (hangsBelow(parentPoint->owner, childPoint->owner)) return Join::Loop;
  return Join::Made;
}

AttachmentTree::Join AttachmentTree::join(HostAttachment* parentPoint, HostAttachment* childPoint) {
  if (childPoint->owner->parentLink()) return Join::PointInUse;
  const Join verdict = joinable(parentPoint, childPoint);
  if (verdict == Join::Made) link(parentPoint, childPoint);
  return verdict;
}

// Every join, the scenario's and the modules', comes here: the log tells
// them all.
void AttachmentTree::link(HostAttachment* parentPoint, HostAttachment* childPoint) {
  parentPoint->link = childPoint;
  childPoint->link = parentPoint;
  log_.write("Attached " + childPoint->owner->name + " (point " + std::to_string(childPoint->index()) + ") to " +
             parentPoint->owner->name + " (point " + std::to_string(parentPoint->index()) + ")");
}

// As the simulator does, a child that hangs on another parent is let go of
// there first; a point that holds a child is refused rather than linked
// twice.
bool AttachmentTree::attach(HostAttachment* parentPoint, HostAttachment* childPoint) {
  if (joinable(parentPoint, childPoint) != Join::Made) return false;
  if (HostAttachment* old = childPoint->owner->parentLink()) detach(old->link);
  link(parentPoint, childPoint);
  return true;
}

void AttachmentTree::detach(HostAttachment* point) {
  if (!point->link) return;
  log_.write("Detached " + point->link->owner->name + " from " + point->owner->name);
  point->link->link = nullptr;
  point->link = nullptr;
}

void AttachmentTree::placeAllChildren(const std::vector<std::unique_ptr<HostVessel>>& vessels) {
  // A vessel without child points carries nothing to place.
  for (const auto& v : vessels)
    if (!v->childPoints.empty() && !v->parent()) unplaced_.push_back(v.get());
  placeSubtrees();
}

void AttachmentTree::placeSubtrees() {
  while (!unplaced_.empty()) {
    const HostVessel* parent = unplaced_.back();
    unplaced_.pop_back();
    for (const auto& point : parent->childPoints) {
      if (!point->link) continue;
      HostVessel* child = point->link->owner;
      const HostAttachment& c = *point->link;
      // The child's point lies on the parent's, the directions are opposed
      // and the rotation references aligned.
      const MATRIX3 target = pointFrame(-mul(parent->R, point->dir), mul(parent->R, point->rot));
      child->R = mul(target, transp(pointFrame(c.dir, c.rot)));
      child->pos = parent->toGlobal(point->pos) - mul(child->R, c.pos);
      unplaced_.push_back(child);
    }
  }
}

}  // namespace host

std::size_t HostAttachment::index() const {
  const auto& points = toParent ? owner->parentPoints : owner->childPoints;
  std::size_t i = 0;
  while (points[i].get() != this) ++i;
  return i;
}

HostAttachment* HostVessel::parentLink() const {
  for (const auto& p : parentPoints)
    if (p->link) return p.get();
  return nullptr;
}

HostVessel* HostVessel::parent() const {
  const HostAttachment* link = parentLink();
  return link ? link->link->owner : nullptr;
}
