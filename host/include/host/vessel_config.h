// A vessel class's configuration file, Config/Vessels/CLASS.cfg.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "OrbiterAPI.h"

namespace host {

struct ConfigAttachment {
  bool toParent;  // 'P': hangs this vessel on a parent; 'C': carries a child
  VECTOR3 pos, dir, rot;
  std::string id;  // as written: CreateAttachment keeps its first 8 characters
};

struct VesselConfig {
  std::string path;  // the file read
  std::string className;
  std::string module;  // empty for a module-less class
  // The generic items: for a module class too, they apply over what its
  // clbkSetClassCaps set.
  std::optional<double> size, mass;
  std::string meshName;
  std::optional<VECTOR3> cameraOffset;
  std::vector<ConfigAttachment> attachments;
};

// Finds CLASS's file under root (Config/Vessels, else Config; the name's
// case does not matter) and reads it. Returns nothing when there is no
// file; throws InputError for a malformed one.
std::optional<VesselConfig> loadVesselConfig(const std::string& root, const std::string& className);

}  // namespace host
