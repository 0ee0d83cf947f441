#include "grapple_scene.h"

namespace grapple_scene {

namespace {

std::string vector(const VECTOR3& v) {
  return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
}

// The rotation whose columns are a, b and a x b.
MATRIX3 frameOf(const VECTOR3& a, const VECTOR3& b) {
  const VECTOR3 c = crossp(a, b);
  return _M(a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z);
}

}  // namespace

std::string truss() {
  return "Truss:StationTruss\n"
         "  STATUS Orbiting Earth\n"
         "  RPOS 0 0 0\n"
         "  AROT 0 0 0\n"
         "END\n";
}

std::string armOnFixture(int fixture) {
  return "Arm:Tavrik\n"
         "  STATUS Orbiting Earth\n"
         "  ATTACHED 0:" +
         std::to_string(fixture) +
         ",Truss\n"
         "END\n";
}

std::string payload(const std::string& name, const VECTOR3& position) {
  return name + ":Payload\n  STATUS Orbiting Earth\n  RPOS " + vector(position) + "\n  AROT 0 0 0\nEND\n";
}

void placeToMeet(HostVessel& v, DWORD index, const arm::GrappleFrame& lee) {
  const HostAttachment& point = *v.parentPoints.at(index);
  v.R = mul(frameOf(-lee.dir, lee.rot), transpose(frameOf(point.dir, point.rot)));
  v.pos = lee.pos - mul(v.R, point.pos);
}

std::vector<VECTOR3> posedVertices(const HostVessel& v) {
  std::vector<VECTOR3> vertices;
  for (UINT slot = 0; slot < v.meshes.size(); ++slot) {
    const host::MeshSlot& mesh = v.meshes[slot];
    if (!mesh.mesh) continue;
    for (UINT group = 0; group < mesh.mesh->mesh.groups.size(); ++group) {
      const host::Affine motion = v.rig.groupMotion(slot, group);
      for (const host::MeshVertex& vertex : mesh.mesh->mesh.groups[group].vertices)
        vertices.push_back(v.toGlobal(mesh.offset + motion.apply(vertex.pos)));
    }
  }
  return vertices;
}

}  // namespace grapple_scene
