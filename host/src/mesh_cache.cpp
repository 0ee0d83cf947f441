#include "mesh_cache.h"

#include <filesystem>

namespace host {

HostMesh* MeshCache::load(const std::string& name) {
  auto found = meshes_.find(name);
  if (found != meshes_.end()) return found->second.get();
  const std::string path = root_ + "/Meshes/" + name + ".msh";
  if (!std::filesystem::is_regular_file(path)) return nullptr;
  auto mesh = std::make_unique<HostMesh>();
  mesh->name = name;
  mesh->mesh = readMeshFile(path);
  return (meshes_[name] = std::move(mesh)).get();
}

}  // namespace host
