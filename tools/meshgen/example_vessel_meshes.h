// Meshes of the module-less example vessels the scenarios use. Each builder's
// file lists the dimensions at its top, so that configs can place their
// attachment points on the parts.
#pragma once

#include "mesh.h"

namespace meshgen {

// A square truss beam along z, centred on the origin, with grapple fixtures
// (plate and pin) on its +y face.
Mesh buildStationTrussMesh();

// A box centred on the origin with a grapple fixture on its +y face.
Mesh buildPayloadMesh();

// A cylindrical module along z, centred on the origin.
Mesh buildStationModuleMesh();

}  // namespace meshgen
