#include "lee_system.h"

#include <cassert>

#include "geometry.h"
#include "grapple_search.h"
#include "grapple_target.h"
#include "saved_grapple_target.h"
#include "tavrik.h"

namespace {

// The grapple frame of a LEE before placement: the LEE1 tip, facing out
// along -z, up along +y (vessel frame at the straight pose).
constexpr VECTOR3 INITIAL_DIRECTION{0, 0, -1};
constexpr VECTOR3 INITIAL_ROTATION{0, 1, 0};

constexpr const char* BASE_KEY = "BASE";

}  // namespace

LEESystem::LEESystem(SubsystemDirector<Tavrik>* owningDirector, std::string subsystemName, std::string identifier)
    : Subsystem<Tavrik>(owningDirector, std::move(subsystemName)), attachmentId(std::move(identifier)) {}

void LEESystem::OnPostCreation() {
  const Tavrik& vessel = *director->GetOwner();
  baseAttachment = vessel.CreateAttachment(true, tavrik::ROLL1_POS, INITIAL_DIRECTION, INITIAL_ROTATION,
                                           attachmentId.c_str(), false);
  payloadAttachment = vessel.CreateAttachment(false, tavrik::ROLL1_POS, INITIAL_DIRECTION, INITIAL_ROTATION,
                                              attachmentId.c_str(), false);
}

void LEESystem::PreStep(double, double, double) {
  if (resolvePending) {
    restoreTarget();
    resolvePending = false;
  }
  if (isGrappledToBase) return;
  arm::attachPayloadWhenFree(*director->GetOwner(), payloadAttachment, {targetVessel, targetAttachment});
}

// What the host restored on the LEE's points comes first: the station it
// hangs on, else the payload it holds; else the target the block named.
void LEESystem::restoreTarget() {
  const Tavrik& own = *director->GetOwner();
  const OBJHANDLE parent = own.GetAttachmentStatus(baseAttachment);
  const OBJHANDLE child = own.GetAttachmentStatus(payloadAttachment);
  if (parent)
    isGrappledToBase = true;
  else if (child)
    isGrappledToBase = false;
  const arm::GrappleTarget target =
      arm::restoreGrappleTarget(own, parent ? parent : child, !isGrappledToBase, GetName(), payloadName, payloadIndex);
  if (!target.vessel) return;
  targetVessel = target.vessel;
  targetAttachment = target.point;
}

void LEESystem::SaveState(FILEHANDLE scn) {
  if (!targetAttachment) return;
  arm::writeSavedGrappleTarget(scn, *targetVessel, targetAttachment);
  if (isGrappledToBase) oapiWriteScenario_string(scn, BASE_KEY, "");
}

bool LEESystem::ParseKeyValue(const char* keyword, const char* value) {
  if (arm::readSavedGrappleTarget(keyword, value, payloadName, payloadIndex)) return true;
  if (!subsystem_block::startsWithIgnoringCase(keyword, BASE_KEY)) return false;
  isGrappledToBase = true;
  return true;
}

OBJHANDLE LEESystem::Grapple() {
  VESSEL* vessel = nullptr;
  if (const ATTACHMENTHANDLE payload = FindTarget(false, vessel)) {
    targetAttachment = payload;
    isGrappledToBase = false;
  } else if (const ATTACHMENTHANDLE fixture = FindTarget(true, vessel)) {
    targetAttachment = fixture;
    isGrappledToBase = true;
    oapiWriteLog("Grappled base PDGF");
  } else {
    return nullptr;
  }
  targetVessel = vessel;
  return vessel->GetHandle();
}

void LEESystem::Release() {
  if (!isGrappledToBase)
    director->GetOwner()->DetachChild(payloadAttachment, 0.0);
  else if (targetVessel)
    targetVessel->DetachChild(targetAttachment, 0.0);
  targetAttachment = nullptr;
  targetVessel = nullptr;
}

void LEESystem::AttachToBase() {
  assert(isGrappledToBase);
  targetVessel->AttachChild(director->GetOwner()->GetHandle(), targetAttachment, baseAttachment);
}

void LEESystem::DetachFromBase() {
  assert(isGrappledToBase);
  targetVessel->DetachChild(targetAttachment, 0.0);
}

ATTACHMENTHANDLE LEESystem::FindTarget(bool baseMode, VESSEL*& targetOut) {
  return arm::findGrappleTarget(*director->GetOwner(), payloadAttachment, baseMode, targetOut);
}

bool LEESystem::CheckAlignment(const VESSEL& v, ATTACHMENTHANDLE a, const VECTOR3& P, const VECTOR3& D,
                               const VECTOR3& R) {
  return arm::checkGrappleAlignment(v, a, {P, D, R});
}

void LEESystem::PlaceAttachments(const VECTOR3& position, const VECTOR3& direction, const VECTOR3& rotation) {
  const Tavrik& vessel = *director->GetOwner();
  vessel.SetAttachmentParams(baseAttachment, position, direction, rotation);
  vessel.SetAttachmentParams(payloadAttachment, position, direction, rotation);
}
