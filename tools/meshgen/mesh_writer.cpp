#include "mesh_writer.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>

namespace meshgen {
namespace {

// 0.1 mm is well below anything the geometry tables resolve.
constexpr int DECIMALS = 4;

// Values that print as zero print without a sign.
double tidy(double value) { return std::fabs(value) < 5e-5 ? 0.0 : value; }

// Room for any finite double in fixed notation: sign, integer digits, point, decimals.
constexpr int NUMBER_CHARS = 1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 + DECIMALS;

// Appends `value` in fixed notation with DECIMALS decimals. to_chars rounds
// the exact binary value to nearest, ties to even, on every platform, where
// printf's rounding of ties differs between C libraries.
void appendNumber(std::string& text, double value) {
  char digits[NUMBER_CHARS];
  const std::to_chars_result written =
      std::to_chars(digits, digits + sizeof digits, tidy(value), std::chars_format::fixed, DECIMALS);
  assert(written.ec == std::errc());
  text.append(digits, written.ptr);
}

void appendCount(std::string& text, std::size_t count) { text += std::to_string(count); }

// Numbers separated by blanks, the line ended.
void appendLine(std::string& text, std::initializer_list<double> values) {
  const char* separator = "";
  for (const double value : values) {
    text += separator;
    appendNumber(text, value);
    separator = " ";
  }
  text += '\n';
}

void appendColour(std::string& text, const Colour& colour) { appendLine(text, {colour.r, colour.g, colour.b, colour.a}); }

void appendGroup(std::string& text, const Group& group) {
  if (!group.label.empty()) text += "LABEL " + group.label + '\n';
  text += "MATERIAL " + std::to_string(group.material) + '\n';
  text += "TEXTURE 0\n";
  text += "GEOM ";
  appendCount(text, group.vertices.size());
  text += ' ';
  appendCount(text, group.triangles.size());
  text += '\n';
  for (const Vertex& vertex : group.vertices) {
    const VECTOR3& p = vertex.position;
    const VECTOR3& n = vertex.normal;
    appendLine(text, {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  for (const auto& triangle : group.triangles) {
    text += std::to_string(triangle[0]) + ' ' + std::to_string(triangle[1]) + ' ' + std::to_string(triangle[2]);
    text += '\n';
  }
}

void appendMaterial(std::string& text, const Material& material) {
  text += "MATERIAL " + material.name + '\n';
  appendColour(text, material.diffuse);
  appendColour(text, material.ambient);
  const Colour& specular = material.specular;
  appendLine(text, {specular.r, specular.g, specular.b, specular.a, material.specularPower});
  appendColour(text, material.emissive);
}

}  // namespace

std::string meshText(const Mesh& mesh) {
  std::string text = "MSHX1\nGROUPS ";
  appendCount(text, mesh.groups.size());
  text += '\n';
  for (const Group& group : mesh.groups) appendGroup(text, group);
  text += "MATERIALS ";
  appendCount(text, mesh.materials.size());
  text += '\n';
  for (const Material& material : mesh.materials) text += material.name + '\n';
  for (const Material& material : mesh.materials) appendMaterial(text, material);
  text += "TEXTURES 0\n";
  return text;
}

bool writeMeshFile(const std::string& path, const Mesh& mesh) {
  // Binary: a text-mode file on Windows would end every line in CR LF.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  const std::string text = meshText(mesh);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  return !file.fail();
}

}  // namespace meshgen
