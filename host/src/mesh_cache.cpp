#include "mesh_cache.h"

#include <mutex>
#include <unordered_map>

#include "data_file.h"
#include "text_reader.h"

namespace host {
namespace {

// A mesh file as last parsed in this process, by path. A file whose bytes
// have not changed is not parsed again: a process that makes many
// simulations (tests, fuzzing) reads the same large meshes over and over.
struct ParsedFile {
  std::string content;
  Mesh mesh;
};

Mesh readMeshFile(const std::string& path) {
  static std::mutex guard;
  static std::unordered_map<std::string, ParsedFile> parsed;
  std::string content = readFileBytes(path);
  const std::lock_guard<std::mutex> lock(guard);
  auto found = parsed.find(path);
  if (found != parsed.end() && found->second.content == content) return found->second.mesh;
  Mesh mesh = parseMesh(path, content);
  parsed[path] = ParsedFile{std::move(content), mesh};
  return mesh;
}

}  // namespace

HostMesh* MeshCache::load(const std::string& name) {
  auto found = meshes_.find(name);
  if (found != meshes_.end()) return found->second.get();
  const std::optional<std::string> path = findDataFile(root_ + "/Meshes", name, ".msh");
  if (!path) return nullptr;
  auto mesh = std::make_unique<HostMesh>();
  mesh->name = name;
  mesh->mesh = readMeshFile(*path);
  return (meshes_[name] = std::move(mesh)).get();
}

}  // namespace host
