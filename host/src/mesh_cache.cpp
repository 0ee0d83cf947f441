#include "mesh_cache.h"

#include <mutex>
#include <unordered_map>

#include "data_file.h"
#include "text_reader.h"

namespace host {
namespace {

// A mesh file as last read in this process, by path. A file whose bytes
// have not changed is not read again: a process that makes many
// simulations (tests, fuzzing) reads the same large meshes over and over.
struct ReadFile {
  std::string content;
  MeshReading reading;
};

MeshReading readMeshFile(const std::string& path) {
  static std::mutex guard;
  static std::unordered_map<std::string, ReadFile> read;
  std::string content = readFileBytes(path);
  const std::lock_guard<std::mutex> lock(guard);
  auto found = read.find(path);
  if (found != read.end() && found->second.content == content) return found->second.reading;
  MeshReading reading = readMesh(content);
  read[path] = ReadFile{std::move(content), reading};
  return reading;
}

}  // namespace

HostMesh* MeshCache::load(const std::string& name, Log& log) {
  auto found = meshes_.find(name);
  if (found != meshes_.end()) return found->second.get();
  const std::optional<std::string> path = findDataFile(root_ + "/Meshes", name, ".msh");
  if (!path) {
    log.write("Mesh not found: " + name);
    return nullptr;
  }
  MeshReading reading;
  try {
    reading = readMeshFile(*path);
  } catch (const InputError& unreadable) {
    log.write(std::string("Mesh not read: ") + unreadable.what());
    return nullptr;
  }
  for (const MeshNote& note : reading.notes) log.write("Mesh " + describeNote(*path, note));
  if (!reading.mesh) return nullptr;
  auto mesh = std::make_unique<HostMesh>();
  mesh->name = name;
  mesh->mesh = std::move(*reading.mesh);
  return (meshes_[name] = std::move(mesh)).get();
}

}  // namespace host
