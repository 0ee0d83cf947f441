// A mesh as read from a .msh file: groups of triangles and the materials.
#pragma once

#include <string>
#include <vector>

#include "OrbiterAPI.h"

namespace host {

struct MeshVertex {
  VECTOR3 pos;
  VECTOR3 normal;
};

struct MeshGroup {
  std::string label;
  int material = 0;  // 1-based index into materials; 0 = the default
  std::vector<MeshVertex> vertices;
  std::vector<int> triangles;  // three 0-based indices each, clockwise seen from the front
};

struct MeshMaterial {
  std::string name;
  float diffuse[4] = {1, 1, 1, 1};
  float ambient[4] = {1, 1, 1, 1};
  float specular[4] = {0, 0, 0, 1};
  float emissive[4] = {0, 0, 0, 1};
};

struct Mesh {
  std::vector<MeshGroup> groups;
  std::vector<MeshMaterial> materials;
};

// Reads the text of the mesh file PATH; throws InputError naming the file
// and line.
Mesh parseMesh(const std::string& path, const std::string& content);

}  // namespace host
