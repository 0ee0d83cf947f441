// A latching end effector (LEE) of the station arm: LEE1 at the mesh's
// negative-z end, LEE2 at the positive-z end. Besides payloads (lee_payload.h)
// it grapples base fixtures (points of the station on which the arm can
// hang), through the host's attachments.
//
// A base fixture changes hands only through the vessel's base switch. The
// target, payload or fixture, is kept in the LEE's scenario block across save
// and load.
#pragma once

#include "lee_payload.h"

namespace tavrik {

class Tavrik;

class LEESystem : public arm::PayloadLee<Tavrik> {
 public:
  // `identifier` is the identifier of the LEE's attachment points.
  using PayloadLee::PayloadLee;

  // Creates the LEE's two attachment points at the LEE1 tip; the vessel's
  // base placement moves them to the LEE's own tip. Called as the vessel is
  // made, so that the points exist when the simulator applies a scenario's
  // attachments, before post-creation.
  void createAttachmentPoints();
  // Restores the target on the first step, then attaches a grappled payload
  // once it is free; a base fixture is left to the base switch.
  void PreStep(double simt, double simdt, double mjd) override;
  // "ATTACHED_PAYLOAD name index" while grappled, and "BASE" for a fixture.
  void SaveState(FILEHANDLE scn) override;
  bool ParseKeyValue(const char* keyword, const char* value) override;

  // Records the first target in reach, a payload before a base fixture, and
  // returns its vessel; null, and the LEE unchanged, when there is none.
  OBJHANDLE Grapple();
  // What Grapple would take now, the status line left alone or written as
  // `findings` says.
  arm::GrappleTarget NextTarget(arm::Findings findings) { return nextTarget(findings).target; }
  // The search takes base fixtures after payloads.
  static constexpr arm::GrappleScope GRAPPLE_SCOPE = arm::GrappleScope::PayloadsThenBaseFixtures;
  // Whether the target held is a base fixture.
  bool HoldsFixture() const { return targetAttachment && isGrappledToBase; }
  // Lets go of the target: a payload is detached, a fixture lets go of
  // whatever hangs on it (for the base LEE, the arm).
  void Release();
  // The grappled fixture takes the arm as its child through baseAttachment
  // (false when it refuses), or lets go of it. Only for a LEE grappled to a
  // base fixture.
  bool AttachToBase();
  void DetachFromBase();
  // The vessel hanging on the grappled fixture, if any. Only for a LEE
  // grappled to a base fixture.
  OBJHANDLE fixtureOccupant() const;

  // The first point in reach and in alignment of the LEE's grapple frame:
  // points of the kind `points`; null if none, with targetOut the point's
  // vessel.
  ATTACHMENTHANDLE FindTarget(arm::GrapplePoints points, VESSEL*& targetOut);
  // Whether FindTarget finds a payload point or else a base fixture, the
  // status line left as those two calls would leave it.
  bool AnyTargetInRange();
  // Moves both points to the LEE's grapple frame (vessel frame).
  void PlaceAttachments(const VECTOR3& position, const VECTOR3& direction, const VECTOR3& rotation);

  ATTACHMENTHANDLE baseAttachment = nullptr;  // parent side: the arm hangs on a fixture by it
  bool isGrappledToBase = false;              // the target is a base fixture

 private:
  struct FoundTarget {
    arm::GrappleTarget target;
    bool baseFixture;
  };
  // The first payload point in reach and in alignment, else the first base
  // fixture; nothing when there is neither.
  FoundTarget nextTarget(arm::Findings findings);
  void restoreTarget() override;
};

}  // namespace tavrik
