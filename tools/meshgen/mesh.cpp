/*
 * Starts empty labelled groups and merges the geometry of one group into another.
 */
#include "mesh.h"

namespace meshgen {

Group makeGroup(const std::string& label, int material) {
  Group group;
  group.label = label;
  group.material = material;
  return group;
}

void appendGeometry(Group& into, const Group& from) {
  // Taken before the insert: if into already holds 24 vertices, index 0 of from becomes 24.
  const int offset = static_cast<int>(into.vertices.size());
  into.vertices.insert(into.vertices.end(), from.vertices.begin(), from.vertices.end());
  for (const auto& triangle : from.triangles) {
    into.triangles.push_back({triangle[0] + offset, triangle[1] + offset, triangle[2] + offset});
  }
}

}  // namespace meshgen
