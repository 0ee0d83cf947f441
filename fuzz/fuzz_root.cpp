#include "fuzz_root.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "linked_module.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Every file of the build's root folder DIR, linked into the same folder
// of ours: a target may then replace one of them without touching the
// build's.
void linkFilesOf(const std::string& buildRoot, const std::string& ourRoot, const std::string& dir) {
  fs::create_directories(ourRoot + "/" + dir);
  for (const auto& entry : fs::directory_iterator(buildRoot + "/" + dir))
    if (entry.is_regular_file())
      fs::create_symlink(entry.path(), ourRoot + "/" + dir + "/" + entry.path().filename().string());
}

}  // namespace

FuzzRoot::FuzzRoot() {
  std::string pattern = (fs::temp_directory_path() / "armsim-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the fuzz root");
  path_ = pattern;
  linkFilesOf(ARM_DATA_ROOT, path_, "Config/Vessels");
  linkFilesOf(ARM_DATA_ROOT, path_, "Meshes");
  linkFilesOf(ARM_DATA_ROOT, path_, "Scenarios");
  fs::create_directories(path_ + "/Out");
  host::ModuleRegistry::registerInProcess("TavrikD", test_support::linkedModuleEntries());
}

FuzzRoot::~FuzzRoot() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string FuzzRoot::writeFile(const std::string& relative, const uint8_t* data, size_t size) const {
  const std::string full = path_ + "/" + relative;
  fs::remove(full);  // a link into the build's root is replaced, not written through
  std::ofstream out(full, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + full);
  return full;
}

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
  static const FuzzRoot theRoot;
  return theRoot;
}

}  // namespace fuzz
