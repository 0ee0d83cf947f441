#include "lee_system.h"

#include "geometry.h"
#include "tavrik.h"

namespace {

// The grapple frame of a LEE before placement: the LEE1 tip, facing out
// along -z, up along +y (vessel frame at the straight pose).
constexpr VECTOR3 INITIAL_DIRECTION{0, 0, -1};
constexpr VECTOR3 INITIAL_ROTATION{0, 1, 0};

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

ATTACHMENTHANDLE LEESystem::FindTarget(bool baseMode, VESSEL*& targetOut) {
  targetOut = nullptr;
  return nullptr;
}
