#include "mesh_catalog.h"

#include "example_vessel_meshes.h"
#include "ostrel_mesh.h"
#include "tavrik_mesh.h"

namespace meshgen {

// The build lists the same names as its outputs (meshgen.cmake).
const std::vector<CatalogEntry>& meshCatalog() {
  static const std::vector<CatalogEntry> catalog = {
      {"TavrikF", buildTavrikMesh},
      {"Ostrel", buildOstrelMesh},
      {"StationTruss", buildStationTrussMesh},
      {"Payload", buildPayloadMesh},
      {"StationModule", buildStationModuleMesh},
  };
  return catalog;
}

}  // namespace meshgen
