#include "lee_system.h"

#include "geometry.h"
#include "grapple_search.h"
#include "grapple_target.h"
#include "ostrel.h"
#include "saved_grapple_target.h"

namespace ostrel {

namespace {

// The grapple frame before placement: the tip of the straight arm, facing
// along -z until the first placement turns it out, its reference down.
constexpr VECTOR3 INITIAL_DIRECTION{0, 0, -1};
constexpr VECTOR3 INITIAL_ROTATION{0, -1, 0};

}  // namespace

LEESystem::LEESystem(SubsystemDirector<Ostrel>* owningDirector, std::string subsystemName, std::string identifier)
    : Subsystem<Ostrel>(owningDirector, std::move(subsystemName)), attachmentId(std::move(identifier)) {}

void LEESystem::OnPostCreation() {
  payloadAttachment = director->GetOwner()->CreateAttachment(false, WR_POS, INITIAL_DIRECTION, INITIAL_ROTATION,
                                                             attachmentId.c_str(), false);
}

void LEESystem::PreStep(double, double, double) {
  if (resolvePending) {
    restoreTarget();
    resolvePending = false;
  }
  arm::attachPayloadWhenFree(*director->GetOwner(), payloadAttachment, {targetVessel, targetAttachment});
}

// The payload the host restored on the LEE's point comes first; else the
// target the block named.
void LEESystem::restoreTarget() {
  const Ostrel& own = *director->GetOwner();
  const arm::GrappleTarget target = arm::restoreGrappleTarget(own, own.GetAttachmentStatus(payloadAttachment), true,
                                                              GetName(), payloadName, payloadIndex);
  if (!target.vessel) return;
  targetVessel = target.vessel;
  targetAttachment = target.point;
}

void LEESystem::SaveState(FILEHANDLE scn) {
  if (targetAttachment) arm::writeSavedGrappleTarget(scn, *targetVessel, targetAttachment);
}

bool LEESystem::ParseKeyValue(const char* keyword, const char* value) {
  return arm::readSavedGrappleTarget(keyword, value, payloadName, payloadIndex);
}

OBJHANDLE LEESystem::Grapple() {
  VESSEL* vessel = nullptr;
  const ATTACHMENTHANDLE payload = FindTarget(vessel);
  if (!payload) return nullptr;
  targetAttachment = payload;
  targetVessel = vessel;
  return vessel->GetHandle();
}

void LEESystem::Release() {
  director->GetOwner()->DetachChild(payloadAttachment, 0.0);
  targetAttachment = nullptr;
  targetVessel = nullptr;
}

ATTACHMENTHANDLE LEESystem::FindTarget(VESSEL*& targetOut) {
  return arm::findGrappleTarget(*director->GetOwner(), payloadAttachment, false, targetOut);
}

bool LEESystem::CheckAlignment(const VESSEL& v, ATTACHMENTHANDLE a, const VECTOR3& P, const VECTOR3& D,
                               const VECTOR3& R) {
  return arm::checkGrappleAlignment(v, a, {P, D, R});
}

void LEESystem::PlaceAttachments(const VECTOR3& position, const VECTOR3& direction, const VECTOR3& rotation) {
  director->GetOwner()->SetAttachmentParams(payloadAttachment, position, direction, rotation);
}

}  // namespace ostrel
