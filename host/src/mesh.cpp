// Reader of the text mesh format as the simulator's own reader takes it:
// MSHX1; lines up to GROUPS n; per group its settings up to GEOM nv nt, then
// the vertices and the triangles; then, where present, MATERIALS and
// TEXTURES. A keyword is a prefix of its line in any case, and a value is
// read from the start of its line: whatever follows it is a comment.
#include "mesh.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "text_reader.h"

namespace host {
namespace {

// The simulator reads a line into a buffer of 256 bytes: a longer line ends
// its reading.
constexpr size_t kLongestLine = 255;

// The numbers at the start of `text`, as scanf's "%f" reads them: up to
// `most` into `out`, up to the first that is not a finite number. Returns
// how many were read.
int leadingNumbers(const char* text, double* out, int most) {
  int n = 0;
  for (; n < most; ++n) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value)) break;
    out[n] = value;
    text = end;
  }
  return n;
}

// The integers at the start of `text`, as scanf's "%d" reads them: true when
// `count` of them were read into `out`.
bool leadingInts(const char* text, int* out, int count) {
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out[i] = static_cast<int>(value);
    text = end;
  }
  return true;
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The first word after `from`, as scanf's "%s" reads it.
std::string firstWord(const std::string& text, size_t from) {
  const size_t first = text.find_first_not_of(" \t", from);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_first_of(" \t", first) - first);
}

// Each vertex's normal the unit sum of the unit normals of the faces it is
// a corner of, as the simulator makes them for a group that gives none. A
// face's front, whence its corners run clockwise, is on the side of
// (b - a) x (c - a) in the left-handed vessel frame.
void computeNormals(MeshGroup& group) {
  for (MeshVertex& vertex : group.vertices) vertex.normal = _V(0, 0, 0);
  for (size_t t = 0; t + 2 < group.triangles.size(); t += 3) {
    MeshVertex* corner[3];
    for (int k = 0; k < 3; ++k) corner[k] = &group.vertices[static_cast<size_t>(group.triangles[t + k])];
    const VECTOR3 face = crossp(corner[1]->pos - corner[0]->pos, corner[2]->pos - corner[0]->pos);
    const double size = length(face);
    if (!(size > 0) || !std::isfinite(size)) continue;
    for (MeshVertex* vertex : corner) vertex->normal += face / size;
  }
  for (MeshVertex& vertex : group.vertices) {
    const double size = length(vertex.normal);
    if (size > 0) vertex.normal = vertex.normal / size;
  }
}

// What a group's lines before GEOM set.
struct GroupSettings {
  MeshGroup group;
  int materialLine = 0;  // the line of its MATERIAL, 0 without one
  bool normals = true;   // false: NONORMAL, or a vertex line without them
  bool flip = false;
};

class MeshReader {
 public:
  explicit MeshReader(const std::string& content) : content_(content) {}

  MeshReading read() {
    if (!nextLine() || line_ != "MSHX1") {
      note("the first line is not MSHX1: no mesh");
      return std::move(reading_);
    }
    reading_.mesh.emplace();
    int groupCount = 0;
    if (!readGroupCount(groupCount)) return std::move(reading_);
    if (!readGroups(groupCount)) return std::move(reading_);
    readMaterials();
    checkMaterials();
    return std::move(reading_);
  }

 private:
  // Advances to the next line; false at the end of the file, or at a line
  // longer than the simulator's buffer, which ends the reading.
  bool nextLine() {
    if (ended_ || next_ >= content_.size()) return false;
    size_t end = content_.find('\n', next_);
    if (end == std::string::npos) end = content_.size();
    size_t size = end - next_;
    if (size > 0 && content_[end - 1] == '\r') --size;
    ++lineNo_;
    if (size > kLongestLine) {
      note("a line longer than 255 characters: the mesh ends before it");
      ended_ = true;
      return false;
    }
    line_.assign(content_, next_, size);
    // The simulator's line is a C string, which ends at a NUL byte.
    const size_t nul = line_.find('\0');
    if (nul != std::string::npos) line_.resize(nul);
    next_ = end + 1;
    return true;
  }

  bool startsWith(const char* keyword) const { return startsWithIgnoreCase(line_, keyword); }
  const char* after(const char* keyword) const { return line_.c_str() + std::strlen(keyword); }

  void note(const std::string& text) { reading_.notes.push_back({lineNo_, lineNo_, text}); }
  // A line passed over; a run of them is one note.
  void skip(const std::string& why) {
    if (isBlank(line_)) return;
    std::vector<MeshNote>& notes = reading_.notes;
    if (!notes.empty() && notes.back().text == why && notes.back().lastLine + 1 == lineNo_)
      notes.back().lastLine = lineNo_;
    else
      note(why);
  }

  bool readGroupCount(int& count) {
    for (;;) {
      if (!nextLine()) {
        note("the file ends before GROUPS: the mesh has no groups");
        return false;
      }
      if (startsWith("GROUPS")) break;
      // STATICMESH marks every group static, which changes nothing here.
      if (!startsWith("STATICMESH")) skip("skipped: not read before GROUPS");
    }
    if (leadingInts(after("GROUPS"), &count, 1)) return true;
    note("GROUPS without a count: the mesh has no groups");
    return false;
  }

  // False when the file ended within them.
  bool readGroups(int count) {
    for (int g = 0; g < count; ++g) {
      GroupSettings settings;
      if (!readSettings(settings) || !readGeometry(settings)) {
        note("the file ends inside group " + std::to_string(g + 1) + " of " + std::to_string(count) +
             ": the group is dropped");
        return false;
      }
      if (!settings.normals) computeNormals(settings.group);
      reading_.mesh->groups.push_back(std::move(settings.group));
      materialLines_.push_back(settings.materialLine);
    }
    return true;
  }

  // Reads up to a GEOM line with its two counts, which it leaves in line_;
  // false at the end of the file. A GEOM line without them skips the group:
  // its settings start again.
  bool readSettings(GroupSettings& settings) {
    for (;;) {
      if (!nextLine()) return false;
      if (startsWith("MATERIAL")) {
        if (leadingInts(after("MATERIAL"), &settings.group.material, 1)) settings.materialLine = lineNo_;
        else note("MATERIAL without an index: the group keeps the default material");
      } else if (startsWith("NONORMAL")) {
        settings.normals = false;
      } else if (startsWith("FLIP")) {
        settings.flip = true;
      } else if (startsWith("LABEL")) {
        settings.group.label = firstWord(line_, std::strlen("LABEL"));
      } else if (startsWith("GEOM")) {
        int counts[2];
        if (leadingInts(after("GEOM"), counts, 2) && counts[0] >= 0 && counts[1] >= 0) return true;
        note("GEOM without a vertex and a triangle count: the group is skipped");
        settings = GroupSettings{};
      } else if (!isTakenButUnused()) {
        skip("skipped: not a group line");
      }
    }
  }

  // Group lines the simulator takes that change nothing the host keeps.
  bool isTakenButUnused() const {
    return startsWith("TEXTURE") || startsWith("ZBIAS") || startsWith("TEXWRAP") || startsWith("FLAG") ||
           startsWith("STATIC") || startsWith("DYNAMIC");
  }

  // The vertices and triangles that line_, a GEOM line, counts; false when
  // the file ends first.
  bool readGeometry(GroupSettings& settings) {
    int counts[2];
    leadingInts(after("GEOM"), counts, 2);
    MeshGroup& group = settings.group;
    for (int i = 0; i < counts[0]; ++i) {
      if (!nextLine()) return false;
      group.vertices.push_back(readVertex(settings.normals));
    }
    for (int i = 0; i < counts[1]; ++i) {
      if (!nextLine()) return false;
      readTriangle(group, settings.flip);
    }
    if (settings.flip)
      for (MeshVertex& vertex : group.vertices) vertex.normal = -vertex.normal;
    return true;
  }

  // x y z, then the normal when the group gives normals, then u v; a line
  // without a whole normal leaves the group's normals to be computed.
  MeshVertex readVertex(bool& normals) {
    double v[8] = {};
    const int n = leadingNumbers(line_.c_str(), v, normals ? 8 : 5);
    if (n < 3) note("a vertex without x y z: the missing numbers are 0");
    if (n < 6) normals = false;
    return {_V(v[0], v[1], v[2]), normals ? _V(v[3], v[4], v[5]) : _V(0, 0, 0)};
  }

  void readTriangle(MeshGroup& group, bool flip) {
    int corner[3];
    if (!leadingInts(line_.c_str(), corner, 3)) {
      note("a triangle without three vertex indices: it is dropped");
      return;
    }
    for (const int index : corner)
      if (index < 0 || index >= static_cast<int>(group.vertices.size())) {
        note("vertex index " + std::to_string(index) + " out of range: the triangle is dropped");
        return;
      }
    if (flip) std::swap(corner[1], corner[2]);
    group.triangles.insert(group.triangles.end(), corner, corner + 3);
  }

  // The list is optional; textures are no concern of the host.
  void readMaterials() {
    for (;;) {
      if (!nextLine() || startsWith("TEXTURES")) return;
      if (startsWith("MATERIALS")) break;
      skip("skipped: not a material or texture list");
    }
    int count = 0;
    if (!leadingInts(after("MATERIALS"), &count, 1)) {
      note("MATERIALS without a count: the mesh has no materials");
      return;
    }
    // Their names, which each material's block repeats.
    for (int m = 0; m < count; ++m) {
      if (nextLine()) continue;
      note("the file ends inside the material list");
      return;
    }
    for (int m = 0; m < count; ++m) {
      MeshMaterial material;
      if (!readMaterial(material)) {
        note("the file ends inside material " + std::to_string(m + 1) + ": it is dropped");
        return;
      }
      reading_.mesh->materials.push_back(std::move(material));
    }
  }

  // A block: MATERIAL and the name, diffuse, ambient, specular (and its
  // power) and emissive colours. False when the file ends first.
  bool readMaterial(MeshMaterial& material) {
    for (;;) {
      if (!nextLine()) return false;
      if (startsWith("MATERIAL")) break;
      skip("skipped: not a material block");
    }
    material.name = firstWord(line_, std::strlen("MATERIAL"));
    return readColour(material.diffuse) && readColour(material.ambient) &&
           readColour(material.specular, &material.power) && readColour(material.emissive);
  }

  // r g b a, and for the specular colour its power (none: 0).
  bool readColour(float colour[4], float* power = nullptr) {
    if (!nextLine()) return false;
    double v[5] = {};
    const int n = leadingNumbers(line_.c_str(), v, power ? 5 : 4);
    if (n < 4) note("a colour without r g b a: the missing numbers keep their defaults");
    for (int k = 0; k < n && k < 4; ++k) colour[k] = static_cast<float>(v[k]);
    if (power) *power = n == 5 ? static_cast<float>(v[4]) : 0.0f;
    return true;
  }

  void checkMaterials() {
    Mesh& mesh = *reading_.mesh;
    const int count = static_cast<int>(mesh.materials.size());
    for (size_t g = 0; g < mesh.groups.size(); ++g) {
      int& material = mesh.groups[g].material;
      if (material >= 0 && material <= count) continue;
      reading_.notes.push_back({materialLines_[g], materialLines_[g],
                                "material " + std::to_string(material) + " of " + std::to_string(count) +
                                    ": the group has the default material"});
      material = 0;
    }
  }

  const std::string& content_;
  size_t next_ = 0;
  int lineNo_ = 0;
  bool ended_ = false;
  std::string line_;
  MeshReading reading_;
  std::vector<int> materialLines_;  // per group read
};

}  // namespace

MeshReading readMesh(const std::string& content) { return MeshReader(content).read(); }

std::string describeNote(const std::string& path, const MeshNote& note) {
  const std::string lines = note.lastLine > note.line ? " (to line " + std::to_string(note.lastLine) + ")" : "";
  return path + ":" + std::to_string(note.line) + ": " + note.text + lines;
}

}  // namespace host
