// Reader of the text mesh format: MSHX1; GROUPS n; per group optional
// LABEL/MATERIAL/TEXTURE/FLAG lines, GEOM nv nt, the vertices and the
// triangles; then MATERIALS and TEXTURES.
#include "mesh.h"

#include "input_error.h"
#include "text_reader.h"

namespace host {
namespace {

class MeshParser {
 public:
  MeshParser(const std::string& path, const std::string& content) : path_(path), lines_(splitLines(path, content)) {}

  Mesh parse() {
    Mesh mesh;
    if (!nextLine() || stripped_ != "MSHX1") fail("expected MSHX1 on the first line");
    const long long groupCount = expectCount("GROUPS");
    for (long long g = 0; g < groupCount; ++g) mesh.groups.push_back(parseGroup());
    if (nextLine()) {
      const long long materialCount = countAfter("MATERIALS");
      std::vector<std::string> names;
      for (long long m = 0; m < materialCount; ++m) {
        if (!nextLine()) fail("expected a material name");
        names.push_back(stripped_);
      }
      for (long long m = 0; m < materialCount; ++m) mesh.materials.push_back(parseMaterial());
      if (nextLine()) countAfter("TEXTURES");  // texture names are not used by the host
    }
    for (const MeshGroup& group : mesh.groups)
      if (group.material < 0 || group.material > static_cast<int>(mesh.materials.size()))
        throw InputError(path_, "a group names material " + std::to_string(group.material) + " of " +
                                    std::to_string(mesh.materials.size()));
    return mesh;
  }

 private:
  [[noreturn]] void fail(const std::string& message) const { throw InputError(path_, lineNo_, message); }

  // Advances to the next non-blank line; false at the end of the file.
  bool nextLine() {
    while (next_ < lines_.size()) {
      lineNo_ = static_cast<int>(++next_);
      const std::string& raw = lines_[next_ - 1];
      const size_t first = raw.find_first_not_of(" \t");
      if (first == std::string::npos) continue;
      const size_t last = raw.find_last_not_of(" \t");
      stripped_ = raw.substr(first, last - first + 1);
      return true;
    }
    lineNo_ = static_cast<int>(lines_.size());
    return false;
  }

  long long countAfter(const std::string& keyword) {
    const auto words = splitWords(stripped_);
    long long n = 0;
    if (words.size() != 2 || words[0] != keyword || !parseInt(words[1], n) || n < 0 || n > 1000000)
      fail("expected " + keyword + " and a count");
    return n;
  }

  long long expectCount(const std::string& keyword) {
    if (!nextLine()) fail("expected " + keyword);
    return countAfter(keyword);
  }

  MeshGroup parseGroup() {
    MeshGroup group;
    for (;;) {
      if (!nextLine()) fail("the file ends inside a group");
      const auto words = splitWords(stripped_);
      if (words[0] == "GEOM") break;
      if (words[0] == "LABEL") {
        group.label = stripped_.size() > 6 ? stripped_.substr(6) : "";
      } else if (words[0] == "MATERIAL") {
        long long m = 0;
        if (words.size() != 2 || !parseInt(words[1], m) || m < 0 || m > 1000000) fail("expected MATERIAL and an index");
        group.material = static_cast<int>(m);
      } else if (words[0] != "TEXTURE" && words[0] != "FLAG" && words[0] != "ZBIAS" && words[0] != "TEXWRAP" &&
                 words[0] != "NONORMAL") {
        fail("unknown group line '" + words[0] + "'");
      }
    }
    // Text after the two counts (the simulator's tools write "; name" there)
    // is no part of them.
    const auto words = splitWords(stripped_);
    long long nv = 0, nt = 0;
    if (words.size() < 3 || !parseInt(words[1], nv) || !parseInt(words[2], nt) || nv < 0 || nt < 0 ||
        nv > 10000000 || nt > 10000000)
      fail("expected GEOM and the vertex and triangle counts");
    for (long long i = 0; i < nv; ++i) group.vertices.push_back(parseVertex());
    for (long long i = 0; i < nt; ++i) parseTriangle(group, nv);
    return group;
  }

  MeshVertex parseVertex() {
    if (!nextLine()) fail("the file ends inside the vertex list");
    const auto words = splitWords(stripped_);
    if (words.size() != 3 && words.size() != 5 && words.size() != 6 && words.size() != 8)
      fail("a vertex has 3, 5, 6 or 8 numbers");
    double v[8] = {};
    for (size_t i = 0; i < words.size(); ++i)
      if (!parseNumber(words[i], v[i])) fail("'" + words[i] + "' is not a number");
    const bool hasNormal = words.size() >= 6;
    return MeshVertex{_V(v[0], v[1], v[2]), hasNormal ? _V(v[3], v[4], v[5]) : _V(0, 0, 0)};
  }

  void parseTriangle(MeshGroup& group, long long nv) {
    if (!nextLine()) fail("the file ends inside the triangle list");
    const auto words = splitWords(stripped_);
    if (words.size() != 3) fail("a triangle has three indices");
    for (const auto& w : words) {
      long long index = 0;
      if (!parseInt(w, index) || index < 0 || index >= nv) fail("vertex index '" + w + "' out of range");
      group.triangles.push_back(static_cast<int>(index));
    }
  }

  void readColour(float out[4], bool allowPower) {
    if (!nextLine()) fail("the file ends inside a material");
    const auto words = splitWords(stripped_);
    if (words.size() != 4 && !(allowPower && words.size() == 5)) fail("a colour has four numbers r g b a");
    for (int i = 0; i < 4; ++i) {
      double c = 0;
      if (!parseNumber(words[i], c)) fail("'" + words[i] + "' is not a number");
      out[i] = static_cast<float>(c);
    }
  }

  MeshMaterial parseMaterial() {
    MeshMaterial m;
    if (!nextLine() || splitWords(stripped_)[0] != "MATERIAL") fail("expected MATERIAL and a name");
    m.name = stripped_.size() > 9 ? stripped_.substr(9) : "";
    readColour(m.diffuse, false);
    readColour(m.ambient, false);
    readColour(m.specular, true);
    readColour(m.emissive, false);
    return m;
  }

  std::string path_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
  int lineNo_ = 0;
  std::string stripped_;
};

}  // namespace

Mesh parseMesh(const std::string& path, const std::string& content) { return MeshParser(path, content).parse(); }

}  // namespace host
