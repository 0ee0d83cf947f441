/*
 * Builds the scene message by walking vessels, their mesh slots and the groups of each mesh,
 * leaving out empty slots and those not visible from outside. sceneMakeup walks the same vessels
 * and slots with the same visibility test but gathers only addresses, so two results can be
 * compared cheaply. A change to what one of them includes must be made in the other.
 */
#include "scene_json.h"

namespace console {
namespace {

using nlohmann::json;

json colour(const float (&rgba)[4]) { return json::array({rgba[0], rgba[1], rgba[2], rgba[3]}); }

// Group vertices as the mesh file has them: each frame's group motions
// place them in the vessel, mesh offset included, since a module may shift
// that offset every frame.
json groupJson(const host::Mesh& mesh, size_t g) {
  const host::MeshGroup& group = mesh.groups[g];
  json positions = json::array(), normals = json::array();
  for (const host::MeshVertex& vertex : group.vertices) {
    // The arrays are flat, three numbers a vertex: vertex 2 has its position at 6, 7 and 8.
    for (int k = 0; k < 3; ++k) positions.push_back(vertex.pos.data[k]);
    for (int k = 0; k < 3; ++k) normals.push_back(vertex.normal.data[k]);
  }
  const host::MeshMaterial fallback;
  // Materials count from 1: of two, number 2 takes entry 1, while 0 or 3 takes the default
  // material.
  const bool hasMaterial = group.material > 0 && static_cast<size_t>(group.material) <= mesh.materials.size();
  const host::MeshMaterial& material = hasMaterial ? mesh.materials[static_cast<size_t>(group.material) - 1] : fallback;
  return {{"group", g},
          {"positions", std::move(positions)},
          {"normals", std::move(normals)},
          {"indices", group.triangles},
          {"diffuse", colour(material.diffuse)},
          {"emissive", colour(material.emissive)}};
}

json vesselJson(const HostVessel& vessel) {
  json meshes = json::array();
  for (size_t m = 0; m < vessel.meshes.size(); ++m) {
    const host::MeshSlot& slot = vessel.meshes[m];
    if (!slot.mesh || !(slot.visibility & MESHVIS_EXTERNAL)) continue;
    json groups = json::array();
    for (size_t g = 0; g < slot.mesh->mesh.groups.size(); ++g) groups.push_back(groupJson(slot.mesh->mesh, g));
    // Skipped slots leave gaps, so each mesh carries its slot's number: with slot 1 hidden, the
    // list holds 0 and 2.
    meshes.push_back({{"mesh", m}, {"groups", std::move(groups)}});
  }
  return {{"name", vessel.name}, {"class", vessel.className}, {"meshes", std::move(meshes)}};
}

}  // namespace

json sceneMessage(const host::Simulation& sim) {
  json vessels = json::array();
  for (const auto& vessel : sim.vessels()) vessels.push_back(vesselJson(*vessel));
  return {{"type", "scene"}, {"vessels", std::move(vessels)}};
}

std::vector<const void*> sceneMakeup(const host::Simulation& sim) {
  std::vector<const void*> makeup;
  for (const auto& vessel : sim.vessels()) {
    makeup.push_back(vessel.get());
    // A hidden slot adds a null instead of nothing, so a mesh that moves to another slot changes
    // the list.
    for (const host::MeshSlot& slot : vessel->meshes) makeup.push_back(slot.visibility & MESHVIS_EXTERNAL ? slot.mesh : nullptr);
  }
  return makeup;
}

}  // namespace console
