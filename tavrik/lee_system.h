// A latching end effector (LEE) of the station arm: LEE1 at the mesh's
// negative-z end, LEE2 at the positive-z end. It grapples payloads (vessels
// with a point by which they hang on a parent) and base fixtures (points of
// the station on which the arm can hang), through the host's attachments.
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

  // The first point in reach and in alignment of the LEE's grapple frame:
  // payload points, or base fixtures in base mode; null if none, with
  // targetOut the point's vessel.
  ATTACHMENTHANDLE FindTarget(bool baseMode, VESSEL*& targetOut);

  VESSEL* targetVessel = nullptr;               // not owned
  ATTACHMENTHANDLE targetAttachment = nullptr;  // on targetVessel; set while grappled
  ATTACHMENTHANDLE baseAttachment = nullptr;    // parent side: the arm hangs on a fixture by it
  ATTACHMENTHANDLE payloadAttachment = nullptr; // child side: a payload hangs on it
  bool isGrappledToBase = false;                // the target is a base fixture
  std::string attachmentId;
  bool resolvePending = true;  // the first pre-step restores the target
  std::string payloadName;     // from the scenario
  int payloadIndex = -1;       // from the scenario; -1 none
};
