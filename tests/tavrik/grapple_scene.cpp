/*
 * Builds scenario text for the scenes, one block from a vessel's Name:Class line to END, and works
 * out placements and vertices in global coordinates.
 */
#include "grapple_scene.h"

namespace grapple_scene {

std::string truss() {
  return "Truss:StationTruss\n"
         "  STATUS Orbiting Earth\n"
         "  RPOS 0 0 0\n"
         "  AROT 0 0 0\n"
         "END\n";
}

// The ATTACHED line refers to the vessel by the name Truss, so the scene also needs the block from
// truss().
std::string armOnFixture(int fixture) {
  return "Arm:Tavrik\n"
         "  STATUS Orbiting Earth\n"
         "  ATTACHED 0:" +
         std::to_string(fixture) +
         ",Truss\n"
         "END\n";
}

void placeToMeet(HostVessel& v, DWORD index, const arm::GrappleFrame& lee) {
  test_support::placeToMeet(v, *v.parentPoints.at(index), lee);
}

std::vector<VECTOR3> posedVertices(const HostVessel& v) {
  std::vector<VECTOR3> vertices;
  for (UINT slot = 0; slot < v.meshes.size(); ++slot) {
    const host::MeshSlot& mesh = v.meshes[slot];
    if (!mesh.mesh) continue;
    for (UINT group = 0; group < mesh.mesh->mesh.groups.size(); ++group) {
      // A group's motion applies in mesh coordinates, so it comes before the mesh offset and the
      // vessel's own placement.
      const host::Affine motion = v.rig.groupMotion(slot, group);
      for (const host::MeshVertex& vertex : mesh.mesh->mesh.groups[group].vertices)
        vertices.push_back(v.toGlobal(mesh.offset + motion.apply(vertex.pos)));
    }
  }
  return vertices;
}

}  // namespace grapple_scene
