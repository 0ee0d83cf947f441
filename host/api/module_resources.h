// A module's resources as our host reads them: the module's resource script
// and the files it names, embedded in the library by its build. On Windows
// the resource compiler builds the same script into the library instead.
#pragma once

#include <cstddef>

#include "OrbiterAPI.h"

struct ModuleResourceFile {
  const char* path;  // as the build found it, relative to the source tree
  const unsigned char* bytes;
  std::size_t size;
};

// The resource script first, then the files it includes or names; sets
// `count`.
DLLCLBK const ModuleResourceFile* ModuleResourceFiles(int* count);
