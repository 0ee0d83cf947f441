// Scenes for the grapple and base tests: a truss with grapple fixtures, an
// arm based on one of them, a vessel placed on a LEE's grapple frame, and the
// arm's mesh as posed.
#pragma once

#include <string>
#include <vector>

#include "grapple_search.h"
#include "host_vessel.h"
#include "payload_scene.h"

namespace grapple_scene {

// The truss at the origin, unrotated: child-side fixtures 0 to 2 at z = -12,
// 0 and 12 on its +y face.
std::string truss();
// The arm hanging by LEE1 (its parent-side point 0) on a truss fixture.
std::string armOnFixture(int fixture);
using test_support::payload;

// Puts the free vessel `v` so that its parent-side point `index` lies on the
// grapple frame `lee` (global): at its tip, facing it, references aligned.
void placeToMeet(HostVessel& v, DWORD index, const arm::GrappleFrame& lee);

// Every vertex of the vessel's meshes as posed, in global coordinates.
std::vector<VECTOR3> posedVertices(const HostVessel& v);

}  // namespace grapple_scene
