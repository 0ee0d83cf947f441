/*
 * Recovers what a LEE holds and hangs payloads on it, keeping no state of its own: attachment
 * status is read from the host on each call. restoreGrappleTarget trusts a live attachment first
 * and turns to the saved name and index only when no held vessel is given. attachPayloadWhenFree
 * acts only while both sides are free.
 */
#include "grapple_target.h"

#include "OrbiterAPI.h"
#include "writable_copy.h"

namespace arm {

namespace {

// The point of `other` of the given kind that is attached to `own`; the
// count is read anew for every point.
ATTACHMENTHANDLE pointAttachedTo(const VESSEL& other, GrapplePoints points, OBJHANDLE own) {
  const bool parentSide = onParentSide(points);
  for (DWORD index = 0; index < other.AttachmentCount(parentSide); ++index) {
    const ATTACHMENTHANDLE point = other.GetAttachmentHandle(parentSide, index);
    if (other.GetAttachmentStatus(point) == own) return point;
  }
  return nullptr;
}

// `savedIndex` must not be negative, as the cast to DWORD would turn -1 into 4294967295;
// restoreGrappleTarget turns such values away first.
GrappleTarget findSavedTarget(GrapplePoints points, const std::string& savedName, int savedIndex) {
  if (const OBJHANDLE handle = oapiGetVesselByName(WritableCopy(savedName))) {
    VESSEL* vessel = oapiGetVesselInterface(handle);
    if (const ATTACHMENTHANDLE point =
            vessel->GetAttachmentHandle(onParentSide(points), static_cast<DWORD>(savedIndex)))
      return {vessel, point};
  }
  // Reached by an unknown name and by an index without a point alike.
  oapiWriteLog(WritableCopy("Could not find payload:"));
  oapiWriteLog(WritableCopy(savedName));
  return {};
}

}  // namespace

// A payload without parent-side points counts as free.
bool payloadIsFree(const VESSEL& payload) {
  for (DWORD index = 0; index < payload.AttachmentCount(true); ++index)
    if (payload.GetAttachmentStatus(payload.GetAttachmentHandle(true, index))) return false;
  return true;
}

void attachPayloadWhenFree(const VESSEL& own, ATTACHMENTHANDLE payloadPoint, const GrappleTarget& target) {
  // The null test must come first, since payloadIsFree takes a reference to the vessel.
  if (!target.vessel || own.GetAttachmentStatus(payloadPoint) || !payloadIsFree(*target.vessel)) return;
  own.AttachChild(target.vessel->GetHandle(), payloadPoint, target.point);
}

GrappleTarget restoreGrappleTarget(const VESSEL& own, OBJHANDLE heldVessel, GrapplePoints points,
                                   const std::string& leeName, const std::string& savedName, int savedIndex) {
  if (heldVessel) {
    VESSEL* vessel = oapiGetVesselInterface(heldVessel);
    const ATTACHMENTHANDLE point = pointAttachedTo(*vessel, points, own.GetHandle());
    // The saved name is not tried here, and nothing is logged.
    if (!point) return {};
    oapiWriteLog(WritableCopy("Found grappled object"));
    oapiWriteLog(WritableCopy(leeName));
    return {vessel, point};
  }
  if (savedIndex < 0 || savedName.empty()) return {};
  return findSavedTarget(points, savedName, savedIndex);
}

}  // namespace arm
