// Every mesh the generator writes, by the name the host loads it under.
#pragma once

#include <vector>

#include "mesh.h"

namespace meshgen {

struct CatalogEntry {
  const char* name;  // file name without ".msh"
  Mesh (*build)();
};

const std::vector<CatalogEntry>& meshCatalog();

}  // namespace meshgen
