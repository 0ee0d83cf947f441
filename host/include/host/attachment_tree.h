// Which vessel hangs on which: the joins and parts of attachment points,
// each logged at once, and the placement of children on their parents'
// points, which as in the simulator waits for the finalising update of a
// step (placeAllChildren).
#pragma once

#include <memory>
#include <vector>

#include "host_vessel.h"
#include "log.h"

namespace host {

class AttachmentTree {
 public:
  explicit AttachmentTree(Log& log) : log_(log) {}

  enum class Join { Made, PointInUse, Loop };
  // Links the points of a child that hangs on nothing yet; places nothing.
  Join join(HostAttachment* parentPoint, HostAttachment* childPoint);
  // Joins the points; false when the join is refused.
  bool attach(HostAttachment* parentPoint, HostAttachment* childPoint);
  // Lets go of the child on a parent's point.
  void detach(HostAttachment* point);
  // Places every attached child on its parent's point, parents first.
  void placeAllChildren(const std::vector<std::unique_ptr<HostVessel>>& vessels);

 private:
  // Whether the points could be linked (a parent-side and a child-side
  // point, the parent's free, no vessel below itself), whatever the child
  // hangs on now: made when they could.
  static Join joinable(const HostAttachment* parentPoint, const HostAttachment* childPoint);
  // Links the points, as every join does.
  void link(HostAttachment* parentPoint, HostAttachment* childPoint);
  // Places the children below each vessel of unplaced_, parents first, and
  // empties it.
  void placeSubtrees();

  Log& log_;
  // The vessels whose children placeSubtrees is still to place; kept from
  // frame to frame so that placing allocates nothing.
  std::vector<HostVessel*> unplaced_;
};

}  // namespace host
