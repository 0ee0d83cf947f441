/*
 * Grapples payloads and base fixtures for one LEE, with isGrappledToBase telling which kind the
 * shared target fields hold. Grapple only records what nextTarget finds; a payload is then
 * attached from PreStep, while a fixture takes the arm through AttachToBase. Release and SaveState
 * choose their path by the same flag, so it has to change together with the target.
 */
#include "lee_system.h"

#include <cassert>

#include "geometry.h"
#include "scenario_key_match.h"
#include "tavrik.h"
#include "writable_copy.h"

namespace tavrik {

namespace {

// The grapple frame of a LEE before placement: the LEE1 tip, facing out
// along -z, up along +y (vessel frame at the straight pose).
constexpr VECTOR3 INITIAL_DIRECTION{{0, 0, -1}};
constexpr VECTOR3 INITIAL_ROTATION{{0, 1, 0}};

constexpr const char* BASE_KEY = "BASE";

}  // namespace

void LEESystem::createAttachmentPoints() {
  // The first argument, true, makes this the point by which the arm hangs on a parent vessel.
  baseAttachment = owner().CreateAttachment(true, ROLL1_POS, INITIAL_DIRECTION, INITIAL_ROTATION,
                                            attachmentId.c_str(), false);
  createPayloadPoint(ROLL1_POS, INITIAL_DIRECTION, INITIAL_ROTATION);
}

void LEESystem::PreStep(double, double, double) {
  // Restoring comes first because it can change isGrappledToBase, which the next line tests.
  restoreTargetOnce();
  if (!isGrappledToBase) attachPayloadWhenFree();
}

// What the host restored on the LEE's points comes first: the station it
// hangs on, else the payload it holds; else the target the block named.
void LEESystem::restoreTarget() {
  const Tavrik& own = owner();
  const OBJHANDLE parent = own.GetAttachmentStatus(baseAttachment);
  const OBJHANDLE child = own.GetAttachmentStatus(payloadAttachment);
  if (parent)
    isGrappledToBase = true;
  else if (child)
    isGrappledToBase = false;
  // With neither parent nor child the flag keeps what ParseKeyValue read, so a BASE line still
  // directs the search for the named target to fixtures.
  const arm::GrapplePoints held = isGrappledToBase ? arm::GrapplePoints::BaseFixtures : arm::GrapplePoints::Payloads;
  adoptTarget(arm::restoreGrappleTarget(own, parent ? parent : child, held, GetName(), payloadName, payloadIndex));
}

void LEESystem::SaveState(FILEHANDLE scn) {
  PayloadLee::SaveState(scn);
  if (targetAttachment && isGrappledToBase)
    oapiWriteScenario_string(scn, arm::WritableCopy(BASE_KEY), arm::WritableCopy(""));
}

bool LEESystem::ParseKeyValue(const char* keyword, const char* value) {
  if (PayloadLee::ParseKeyValue(keyword, value)) return true;
  if (!arm::startsWithIgnoreCase(keyword, BASE_KEY)) return false;
  isGrappledToBase = true;
  // The value is ignored: the key's presence sets the flag, which otherwise stays false.
  return true;
}

OBJHANDLE LEESystem::Grapple() {
  const FoundTarget found = nextTarget(arm::Findings::OnStatusLine);
  if (!found.target.point) return nullptr;
  targetAttachment = found.target.point;
  targetVessel = found.target.vessel;
  isGrappledToBase = found.baseFixture;
  if (found.baseFixture) oapiWriteLog(arm::WritableCopy("Grappled base PDGF"));
  return targetVessel->GetHandle();
}

LEESystem::FoundTarget LEESystem::nextTarget(arm::Findings findings) {
  const arm::GrappleTarget payload = PayloadLee::NextTarget(findings);
  if (payload.point) return {payload, false};
  VESSEL* vessel = nullptr;
  // What the payload search said stays, unless a fixture answers it.
  const arm::Findings afterPayloads =
      findings == arm::Findings::OnStatusLine ? arm::Findings::AfterAnotherSearch : findings;
  const ATTACHMENTHANDLE fixture =
      arm::findGrappleTarget(owner(), payloadAttachment, arm::GrapplePoints::BaseFixtures, vessel, afterPayloads);
  // A null fixture gives a null point and false, which Grapple takes as nothing found.
  return {{vessel, fixture}, fixture != nullptr};
}

void LEESystem::Release() {
  if (!isGrappledToBase) {
    PayloadLee::Release();
    return;
  }
  // ParseKeyValue can set the flag before any vessel is known, hence the check. The detach needs
  // the target's vessel and point, so forgetting them comes last.
  if (targetVessel) targetVessel->DetachChild(targetAttachment, 0.0);
  forgetTarget();
}

bool LEESystem::AttachToBase() {
  assert(isGrappledToBase);
  return targetVessel->AttachChild(owner().GetHandle(), targetAttachment, baseAttachment);
}

void LEESystem::DetachFromBase() {
  assert(isGrappledToBase);
  // Unlike Release, this keeps the target and the flag, so AttachToBase can follow without a new
  // search.
  targetVessel->DetachChild(targetAttachment, 0.0);
}

OBJHANDLE LEESystem::fixtureOccupant() const {
  assert(isGrappledToBase);
  // Asked of the fixture's side, so the answer may be a vessel other than this arm.
  return targetVessel->GetAttachmentStatus(targetAttachment);
}

ATTACHMENTHANDLE LEESystem::FindTarget(arm::GrapplePoints points, VESSEL*& targetOut) {
  return arm::findGrappleTarget(owner(), payloadAttachment, points, targetOut);
}

bool LEESystem::AnyTargetInRange() { return arm::anyGrappleTargetInRange(owner(), payloadAttachment); }

void LEESystem::PlaceAttachments(const VECTOR3& position, const VECTOR3& direction, const VECTOR3& rotation) {
  // Both points get the same frame, which lets the searches measure from payloadAttachment even
  // for fixtures.
  owner().SetAttachmentParams(baseAttachment, position, direction, rotation);
  PayloadLee::PlaceAttachments(position, direction, rotation);
}

}  // namespace tavrik
