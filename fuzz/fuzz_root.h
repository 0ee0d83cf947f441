// What every fuzz target shares: a data root of the process's own, in a
// fresh temporary folder, holding the build's vessel configs and scenarios
// (as links), light copies of its meshes and the files a target writes, and
// the arm module linked into the fuzzer so that no library has to be loaded.
// A fuzzer links one arm module: the station arm's, or the module arm's
// where FUZZ_MODULE_ARM is defined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "simulation.h"

namespace fuzz {

class FuzzRoot {
 public:
  // Creates the folder and registers the linked arm module in-process.
  FuzzRoot();
  ~FuzzRoot();  // removes the folder
  FuzzRoot(const FuzzRoot&) = delete;
  FuzzRoot& operator=(const FuzzRoot&) = delete;
  const std::string& path() const { return path_; }
  // Writes the bytes to PATH (relative to the root), replacing what was
  // there (also a link into the build's root); returns the full path.
  std::string writeFile(const std::string& relative, const uint8_t* data, size_t size) const;
  std::string writeFile(const std::string& relative, const std::string& text) const;
  // Options for a simulation on this root; its log goes into the root.
  host::SimulationOptions options() const;

 private:
  std::string path_;
};

// A scenario of the linked arm alone, on no fixture or module.
extern const char* const ARM_ONLY_SCENARIO;

// The process's one root, made on first use.
const FuzzRoot& root();

// The fuzz input as text, NUL bytes and all.
inline std::string text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
