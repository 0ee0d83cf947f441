// A latching end effector (LEE) of the station arm: LEE1 at the mesh's
// negative-z end, LEE2 at the positive-z end. It grapples payloads (vessels
// with a point by which they hang on a parent) and base fixtures (points of
// the station on which the arm can hang), through the host's attachments.
//
// Grappling only records the target: the next pre-step attaches a payload as
// soon as it hangs on nothing else, and a base fixture changes hands only
// through the vessel's base switch. The target is kept in the LEE's scenario
// block across save and load.
#pragma once

#include <string>

#include "orbiter_api.h"
#include "subsystem.h"

class Tavrik;

class LEESystem : public Subsystem<Tavrik> {
 public:
  // `identifier` is the identifier of the LEE's attachment points.
  LEESystem(SubsystemDirector<Tavrik>* owningDirector, std::string subsystemName, std::string identifier);

  // Creates the LEE's two attachment points at the LEE1 tip; the vessel's
  // base placement moves them to the LEE's own tip.
  void OnPostCreation() override;
  // Restores the target on the first step, then attaches a grappled payload
  // once it is free.
  void PreStep(double simt, double simdt, double mjd) override;
  // "ATTACHED_PAYLOAD name index" while grappled, and "BASE" for a fixture.
  void SaveState(FILEHANDLE scn) override;
  bool ParseKeyValue(const char* keyword, const char* value) override;

  // Records the first target in reach, a payload before a base fixture, and
  // returns its vessel; null, and the LEE unchanged, when there is none.
  OBJHANDLE Grapple();
  // Lets go of the target: a payload is detached, a fixture lets go of
  // whatever hangs on it (for the base LEE, the arm).
  void Release();
  // The grappled fixture takes the arm as its child through baseAttachment,
  // or lets go of it. Only for a LEE grappled to a base fixture.
  void AttachToBase();
  void DetachFromBase();

  // The first point in reach and in alignment of the LEE's grapple frame:
  // payload points, or base fixtures in base mode; null if none, with
  // targetOut the point's vessel.
  ATTACHMENTHANDLE FindTarget(bool baseMode, VESSEL*& targetOut);
  // Whether point `a` of `v` can be grappled from the grapple frame P, D, R
  // (global); a point in reach but out of alignment says why on the status line.
  bool CheckAlignment(const VESSEL& v, ATTACHMENTHANDLE a, const VECTOR3& P, const VECTOR3& D, const VECTOR3& R);
  // Moves both points to the LEE's grapple frame (vessel frame).
  void PlaceAttachments(const VECTOR3& position, const VECTOR3& direction, const VECTOR3& rotation);

  VESSEL* targetVessel = nullptr;                // not owned
  ATTACHMENTHANDLE targetAttachment = nullptr;   // on targetVessel; set while grappled
  ATTACHMENTHANDLE baseAttachment = nullptr;     // parent side: the arm hangs on a fixture by it
  ATTACHMENTHANDLE payloadAttachment = nullptr;  // child side: a payload hangs on it
  bool isGrappledToBase = false;                 // the target is a base fixture
  std::string attachmentId;
  bool resolvePending = true;  // the first pre-step restores the target
  std::string payloadName;     // from the scenario
  int payloadIndex = -1;       // from the scenario; -1 none

 private:
  void restoreTarget();
};
