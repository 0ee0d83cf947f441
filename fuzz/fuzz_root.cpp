/*
 * Sets up a temporary simulator root for fuzz targets and registers the linked arm module under
 * its name. Configuration and scenario files are symbolic links to the build's, while meshes are
 * rewritten in a much smaller form. Targets reach the one shared instance through root(), place
 * their input with writeFile() and start a simulation from options().
 */
#include "fuzz_root.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "linked_module.h"
#include "mesh.h"
#include "text_reader.h"

namespace fuzz {

#ifdef FUZZ_MODULE_ARM
const char* const ARM_ONLY_SCENARIO = "BEGIN_SHIPS\nArm:Ostrel\nEND\nEND_SHIPS\n";
constexpr const char* ARM_MODULE = "Ostrel";
#else
const char* const ARM_ONLY_SCENARIO = "BEGIN_SHIPS\nArm:Tavrik\nEND\nEND_SHIPS\n";
constexpr const char* ARM_MODULE = "TavrikD";
#endif

namespace {

namespace fs = std::filesystem;

// Every file of the build's root folder DIR, linked into the same folder
// of ours: a target may then replace one of them without touching the
// build's.
void linkFilesOf(const std::string& buildRoot, const std::string& ourRoot, const std::string& dir) {
  // Creates missing parents too. Subfolders of dir are not followed, and a relative buildRoot
  // would give links that resolve against the link's own folder.
  fs::create_directories(ourRoot + "/" + dir);
  for (const auto& entry : fs::directory_iterator(buildRoot + "/" + dir))
    if (entry.is_regular_file())
      fs::create_symlink(entry.path(), ourRoot + "/" + dir + "/" + entry.path().filename().string());
}

void writeColour(std::ostream& out, const float colour[4]) {
  out << colour[0] << ' ' << colour[1] << ' ' << colour[2] << ' ' << colour[3] << '\n';
}

// The mesh with its groups, labels and materials but one triangle a group:
// the rigs and the pictures find every group where it was, and a run does
// not spend its time copying and turning thousands of vertices.
std::string lightMeshText(const host::Mesh& mesh) {
  std::ostringstream out;
  out << "MSHX1\nGROUPS " << mesh.groups.size() << '\n';
  for (const host::MeshGroup& group : mesh.groups) {
    if (!group.label.empty()) out << "LABEL " << group.label << '\n';
    out << "MATERIAL " << group.material << '\n';
    // Three indices make one triangle. A group with fewer is still written, as an empty one, so
    // that later groups keep their index.
    const bool keepsTriangle = group.triangles.size() >= 3;
    out << (keepsTriangle ? "GEOM 3 1\n" : "GEOM 0 0\n");
    if (!keepsTriangle) continue;
    for (int corner = 0; corner < 3; ++corner) {
      // Corners are looked up through the index list and renumbered: a first triangle of 5, 2, 9
      // writes those three vertices in that order, and the "0 1 2" below refers to them.
      const host::MeshVertex& v = group.vertices[static_cast<size_t>(group.triangles[static_cast<size_t>(corner)])];
      out << v.pos.x << ' ' << v.pos.y << ' ' << v.pos.z << ' ' << v.normal.x << ' ' << v.normal.y << ' '
          << v.normal.z << '\n';
    }
    out << "0 1 2\n";
  }
  out << "MATERIALS " << mesh.materials.size() << '\n';
  for (const host::MeshMaterial& material : mesh.materials) out << material.name << '\n';
  for (const host::MeshMaterial& material : mesh.materials) {
    out << "MATERIAL " << material.name << '\n';
    writeColour(out, material.diffuse);
    writeColour(out, material.ambient);
    writeColour(out, material.specular);
    writeColour(out, material.emissive);
  }
  out << "TEXTURES 0\n";
  return out.str();
}

void writeLightMeshes(const std::string& buildRoot, const std::string& ourRoot) {
  fs::create_directories(ourRoot + "/Meshes");
  for (const auto& entry : fs::directory_iterator(buildRoot + "/Meshes")) {
    const std::string path = entry.path().string();
    std::ofstream(ourRoot + "/Meshes/" + entry.path().filename().string())
        << lightMeshText(*host::readMesh(host::readFileBytes(path)).mesh);
  }
}

}  // namespace

FuzzRoot::FuzzRoot() {
  std::string pattern = (fs::temp_directory_path() / "armsim-fuzz-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so pattern holds the real folder name only after this
  // call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the fuzz root");
  path_ = pattern;
  linkFilesOf(ARM_DATA_ROOT, path_, "Config/Vessels");
  linkFilesOf(ARM_DATA_ROOT, path_, "Scenarios");
  writeLightMeshes(ARM_DATA_ROOT, path_);
  fs::create_directories(path_ + "/Out");
  host::ModuleRegistry::registerInProcess(ARM_MODULE, test_support::linkedModuleEntries());
}

FuzzRoot::~FuzzRoot() {
  std::error_code ignored;
  // Removes the links themselves, not the build's files they lead to. The error_code overload
  // keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ignored);
}

std::string FuzzRoot::writeFile(const std::string& relative, const uint8_t* data, size_t size) const {
  const std::string full = path_ + "/" + relative;
  fs::remove(full);  // a link into the build's root is replaced, not written through
  std::ofstream out(full, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A failed open also leaves the stream in a failed state, so a path whose folder does not exist
  // ends here.
  if (!out) throw std::runtime_error("cannot write " + full);
  return full;
}

// Passes the length along, so zero bytes inside the text are written too.
std::string FuzzRoot::writeFile(const std::string& relative, const std::string& text) const {
  return writeFile(relative, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

host::SimulationOptions FuzzRoot::options() const {
  host::SimulationOptions options;
  options.root = path_;
  options.logPath = path_ + "/Out/host.log";
  return options;
}

const FuzzRoot& root() {
  // Built on the first call and kept until the process exits normally; if the constructor throws,
  // the next call tries again.
  static const FuzzRoot theRoot;
  return theRoot;
}

}  // namespace fuzz
