// The payload half of a latching end effector (LEE), shared by both arms. It
// grapples and releases payloads (vessels with a point by which they hang on
// a parent) through the host's attachments, and keeps its target in the
// LEE's scenario block across save and load. The module arm's LEE is this
// and its point; the station arm's adds the base fixtures it walks on.
//
// Grappling only records the target: the next pre-step attaches the payload
// as soon as it hangs on nothing else.
#pragma once

#include <string>
#include <utility>

#include "grapple_search.h"
#include "grapple_target.h"
#include "OrbiterAPI.h"
#include "grapple_saved_target.h"
#include "subsystem.h"

namespace arm {

template <class Vessel>
class PayloadLee : public Subsystem<Vessel> {
 public:
  // `identifier` is the identifier of the LEE's attachment points.
  PayloadLee(SubsystemDirector<Vessel>* owningDirector, std::string subsystemName, std::string identifier)
      : Subsystem<Vessel>(owningDirector, std::move(subsystemName)), attachmentId(std::move(identifier)) {}

  // Restores the target on the first step, then attaches a grappled payload
  // once it is free.
  void PreStep(double, double, double) override {
    restoreTargetOnce();
    attachPayloadWhenFree();
  }
  // "ATTACHED_PAYLOAD name index" while grappled. A save before the first
  // step restores the target first, so that it writes the target as loaded.
  void SaveState(FILEHANDLE scn) override {
    restoreTargetOnce();
    if (targetAttachment) writeSavedGrappleTarget(scn, *targetVessel, targetAttachment);
  }
  bool ParseKeyValue(const char* keyword, const char* value) override {
    return readSavedGrappleTarget(keyword, value, payloadName, payloadIndex);
  }

  // Records the first payload point in reach and returns its vessel; null,
  // and the LEE unchanged, when there is none.
  OBJHANDLE Grapple() {
    const GrappleTarget next = NextTarget(Findings::OnStatusLine);
    if (!next.point) return nullptr;
    targetAttachment = next.point;
    targetVessel = next.vessel;
    return next.vessel->GetHandle();
  }
  // What Grapple would take now: the first payload point in reach and in
  // alignment, or nothing; why points in reach fail goes where `findings` says.
  GrappleTarget NextTarget(Findings findings) {
    VESSEL* vessel = nullptr;
    const ATTACHMENTHANDLE point =
        findGrappleTarget(owner(), payloadAttachment, GrapplePoints::Payloads, vessel, findings);
    return {vessel, point};
  }
  // What the LEE holds; asked before the first step, it restores the target
  // first, so that it tells the target as loaded.
  GrappleTarget HeldTarget() {
    restoreTargetOnce();
    return {targetVessel, targetAttachment};
  }
  // The search takes payloads only.
  static constexpr GrappleScope GRAPPLE_SCOPE = GrappleScope::PayloadsOnly;
  // Whether the target held is a base fixture: never for this LEE.
  bool HoldsFixture() const { return false; }
  // Lets go: detaches whatever hangs on the payload point, if anything.
  void Release() {
    owner().DetachChild(payloadAttachment, 0.0);
    forgetTarget();
  }

  // The first payload point in reach and in alignment of the LEE's grapple
  // frame; null if none, with targetOut the point's vessel.
  ATTACHMENTHANDLE FindTarget(VESSEL*& targetOut) {
    const GrappleTarget next = NextTarget(Findings::OnStatusLine);
    targetOut = next.vessel;
    return next.point;
  }
  // Whether point `a` of `v` can be grappled from the grapple frame P, D, R
  // (global); a point in reach but out of alignment says why on the status line.
  bool CheckAlignment(const VESSEL& v, ATTACHMENTHANDLE a, const VECTOR3& P, const VECTOR3& D, const VECTOR3& R) {
    return checkGrappleAlignment(v, a, {P, D, R});
  }
  // Moves the payload point to the LEE's grapple frame (vessel frame).
  void PlaceAttachments(const VECTOR3& position, const VECTOR3& direction, const VECTOR3& rotation) {
    owner().SetAttachmentParams(payloadAttachment, position, direction, rotation);
  }

  VESSEL* targetVessel = nullptr;                // not owned
  ATTACHMENTHANDLE targetAttachment = nullptr;   // on targetVessel; set while grappled
  ATTACHMENTHANDLE payloadAttachment = nullptr;  // child side: a payload hangs on it
  std::string attachmentId;
  bool resolvePending = true;  // the first pre-step restores the target
  std::string payloadName;     // from the scenario
  int payloadIndex = -1;       // from the scenario; -1 none

 protected:
  Vessel& owner() const { return *this->director->GetOwner(); }

  // The payload point, where the arm's post-creation puts it before the
  // vessel's placement moves it to the LEE's tip.
  void createPayloadPoint(const VECTOR3& position, const VECTOR3& direction, const VECTOR3& rotation) {
    payloadAttachment = owner().CreateAttachment(false, position, direction, rotation, attachmentId.c_str(), false);
  }

  void restoreTargetOnce() {
    if (!resolvePending) return;
    restoreTarget();
    resolvePending = false;
  }
  // The payload the host restored on the LEE's point comes first; else the
  // target the block named.
  virtual void restoreTarget() {
    const Vessel& own = owner();
    adoptTarget(restoreGrappleTarget(own, own.GetAttachmentStatus(payloadAttachment), GrapplePoints::Payloads,
                                     this->GetName(), payloadName, payloadIndex));
  }
  // A restored target, when there is one, becomes the LEE's.
  void adoptTarget(const GrappleTarget& target) {
    if (!target.vessel) return;
    targetVessel = target.vessel;
    targetAttachment = target.point;
  }

  void attachPayloadWhenFree() {
    arm::attachPayloadWhenFree(owner(), payloadAttachment, {targetVessel, targetAttachment});
  }

  void forgetTarget() {
    targetAttachment = nullptr;
    targetVessel = nullptr;
  }
};

}  // namespace arm
