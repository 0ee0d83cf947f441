#include "mesh_writer.h"

#include <cmath>
#include <fstream>
#include <iomanip>

namespace meshgen {
namespace {

// Values that print as zero print without a sign.
double tidy(double value) { return std::fabs(value) < 5e-5 ? 0.0 : value; }

void writeColour(std::ostream& out, const Colour& colour) {
  out << colour.r << ' ' << colour.g << ' ' << colour.b << ' ' << colour.a;
}

void writeGroup(std::ostream& out, const Group& group) {
  if (!group.label.empty()) out << "LABEL " << group.label << '\n';
  out << "MATERIAL " << group.material << '\n';
  out << "TEXTURE 0\n";
  out << "GEOM " << group.vertices.size() << ' ' << group.triangles.size() << '\n';
  for (const Vertex& vertex : group.vertices) {
    const VECTOR3& p = vertex.position;
    const VECTOR3& n = vertex.normal;
    out << tidy(p.x) << ' ' << tidy(p.y) << ' ' << tidy(p.z) << ' ' << tidy(n.x) << ' ' << tidy(n.y) << ' '
        << tidy(n.z) << '\n';
  }
  for (const auto& triangle : group.triangles) {
    out << triangle[0] << ' ' << triangle[1] << ' ' << triangle[2] << '\n';
  }
}

void writeMaterial(std::ostream& out, const Material& material) {
  out << "MATERIAL " << material.name << '\n';
  writeColour(out, material.diffuse);
  out << '\n';
  writeColour(out, material.ambient);
  out << '\n';
  writeColour(out, material.specular);
  out << ' ' << material.specularPower << '\n';
  writeColour(out, material.emissive);
  out << '\n';
}

}  // namespace

void writeMesh(std::ostream& out, const Mesh& mesh) {
  // 0.1 mm is well below anything the geometry tables resolve.
  out << std::fixed << std::setprecision(4);
  out << "MSHX1\n";
  out << "GROUPS " << mesh.groups.size() << '\n';
  for (const Group& group : mesh.groups) writeGroup(out, group);
  out << "MATERIALS " << mesh.materials.size() << '\n';
  for (const Material& material : mesh.materials) out << material.name << '\n';
  for (const Material& material : mesh.materials) writeMaterial(out, material);
  out << "TEXTURES 0\n";
}

bool writeMeshFile(const std::string& path, const Mesh& mesh) {
  std::ofstream file(path, std::ios::trunc);
  if (!file) return false;
  writeMesh(file, mesh);
  file.close();
  return !file.fail();
}

}  // namespace meshgen
