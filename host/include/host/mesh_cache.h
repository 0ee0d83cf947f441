// Meshes loaded by name from the root's Meshes folder, each once.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "host_vessel.h"

namespace host {

class MeshCache {
 public:
  explicit MeshCache(std::string root) : root_(std::move(root)) {}
  // The mesh Meshes/NAME.msh; null if the file does not exist. Throws
  // InputError for a malformed file.
  HostMesh* load(const std::string& name);

 private:
  std::string root_;
  std::map<std::string, std::unique_ptr<HostMesh>> meshes_;
};

}  // namespace host
