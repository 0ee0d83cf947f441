#include "lee_system.h"

#include "geometry.h"
#include "ostrel.h"

namespace ostrel {

namespace {

// The grapple frame before placement: the tip of the straight arm, facing
// along -z until the first placement turns it out, its reference down.
constexpr VECTOR3 INITIAL_DIRECTION{{0, 0, -1}};
constexpr VECTOR3 INITIAL_ROTATION{{0, -1, 0}};

}  // namespace

void LEESystem::createAttachmentPoints() { createPayloadPoint(WR_POS, INITIAL_DIRECTION, INITIAL_ROTATION); }

}  // namespace ostrel
