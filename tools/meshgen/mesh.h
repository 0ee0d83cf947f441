// In-memory mesh as the host's text mesh format holds it: groups of
// triangles with per-vertex normals, and a list of materials.
//
// Coordinates are the vessel's left-handed frame (x right, y up, z forward),
// in metres. A triangle (a, b, c) faces the side that crossp(b - a, c - a)
// points to: seen from there it runs clockwise, as the format requires.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "OrbiterAPI.h"

namespace meshgen {

struct Vertex {
  VECTOR3 position;
  VECTOR3 normal;  // unit, pointing to the side the face is seen from
};

struct Group {
  std::string label;
  int material = 0;  // 1-based index into Mesh::materials; 0 = the host's default
  std::vector<Vertex> vertices;
  std::vector<std::array<int, 3>> triangles;  // 0-based indices into vertices
};

struct Colour {
  double r, g, b, a;
};

struct Material {
  std::string name;
  Colour diffuse;
  Colour ambient;
  Colour specular;
  double specularPower;
  Colour emissive;
};

struct Mesh {
  std::vector<Group> groups;
  std::vector<Material> materials;
};

Group makeGroup(const std::string& label, int material);

// Appends the triangles of `from` to `into`, keeping into's label and material.
void appendGeometry(Group& into, const Group& from);

}  // namespace meshgen
