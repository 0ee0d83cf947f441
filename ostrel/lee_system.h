// The module arm's latching end effector (LEE) at its tip. It grapples and
// releases payloads (vessels with a point by which they hang on a parent)
// through the host's attachments; the arm never hangs on anything by its
// LEE, so it has no base fixtures.
//
// Grappling only records the target: the next pre-step attaches the payload
// as soon as it hangs on nothing else. The target is kept in the LEE's
// scenario block across save and load.
#pragma once

#include <string>

#include "orbiter_api.h"
#include "subsystem.h"

class Ostrel;

namespace ostrel {

class LEESystem : public Subsystem<Ostrel> {
 public:
  // `identifier` is the identifier of the LEE's attachment point.
  LEESystem(SubsystemDirector<Ostrel>* owningDirector, std::string subsystemName, std::string identifier);

  // Creates the payload point at the tip of the straight arm; the vessel's
  // base placement moves it with the tip.
  void OnPostCreation() override;
  // Restores the target on the first step, then attaches a grappled payload
  // once it is free.
  void PreStep(double simt, double simdt, double mjd) override;
  // "ATTACHED_PAYLOAD name index" while grappled.
  void SaveState(FILEHANDLE scn) override;
  bool ParseKeyValue(const char* keyword, const char* value) override;

  // Records the first payload point in reach and returns its vessel; null,
  // and the LEE unchanged, when there is none.
  OBJHANDLE Grapple();
  // Lets go: detaches whatever hangs on the payload point, if anything.
  void Release();

  // The first payload point in reach and in alignment of the LEE's grapple
  // frame; null if none, with targetOut the point's vessel.
  ATTACHMENTHANDLE FindTarget(VESSEL*& targetOut);
  // Whether point `a` of `v` can be grappled from the grapple frame P, D, R
  // (global); a point in reach but out of alignment says why on the status line.
  bool CheckAlignment(const VESSEL& v, ATTACHMENTHANDLE a, const VECTOR3& P, const VECTOR3& D, const VECTOR3& R);
  // Moves the payload point to the LEE's grapple frame (vessel frame).
  void PlaceAttachments(const VECTOR3& position, const VECTOR3& direction, const VECTOR3& rotation);

  VESSEL* targetVessel = nullptr;                // not owned
  ATTACHMENTHANDLE targetAttachment = nullptr;   // on targetVessel; set while grappled
  ATTACHMENTHANDLE payloadAttachment = nullptr;  // child side: a payload hangs on it
  std::string attachmentId;
  bool resolvePending = true;  // the first pre-step restores the target
  std::string payloadName;     // from the scenario
  int payloadIndex = -1;       // from the scenario; -1 none

 private:
  void restoreTarget();
};

}  // namespace ostrel
