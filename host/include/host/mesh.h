// A mesh as read from a .msh file: groups of triangles and the materials.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "OrbiterAPI.h"

namespace host {

struct MeshVertex {
  VECTOR3 pos;
  VECTOR3 normal;  // unit, towards the side the group's faces are seen from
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
  float power = 0;  // the specular highlight's exponent
  float emissive[4] = {0, 0, 0, 1};
};

struct Mesh {
  std::vector<MeshGroup> groups;
  std::vector<MeshMaterial> materials;
};

// Something the reader passed over or could not read, from `line` to
// `lastLine` of the file (1-based).
struct MeshNote {
  int line;
  int lastLine;
  std::string text;
};

struct MeshReading {
  std::optional<Mesh> mesh;  // nothing: the file is no mesh
  std::vector<MeshNote> notes;
};

// Reads the text of a mesh file as the simulator's reader takes it: what
// that reader accepts gives a mesh, and what it would skip or cannot read
// is a note, never an error.
MeshReading readMesh(const std::string& content);

// "PATH:LINE: text", the form of the host's other messages on files.
std::string describeNote(const std::string& path, const MeshNote& note);

}  // namespace host
