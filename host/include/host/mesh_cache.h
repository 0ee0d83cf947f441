// Meshes loaded by name from the root's Meshes folder, each once.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "host_vessel.h"
#include "log.h"

namespace host {

class MeshCache {
 public:
  explicit MeshCache(std::string root) : root_(std::move(root)) {}
  // The mesh Meshes/NAME.msh. Null, with a log line, when there is no such
  // file or it is no mesh; what its reader passed over in a mesh it took is
  // a log line each, naming the file and the line.
  HostMesh* load(const std::string& name, Log& log);

 private:
  std::string root_;
  std::map<std::string, std::unique_ptr<HostMesh>> meshes_;
};

}  // namespace host
