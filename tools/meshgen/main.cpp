// meshgen OUTDIR: writes every mesh of the catalog into OUTDIR as NAME.msh.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "mesh_catalog.h"
#include "mesh_writer.h"

// Builds and writes the catalog entries one by one, stopping at the first failed write with
// earlier files left in place. Exits with 2 on a wrong argument count and 1 on a directory or
// write failure.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: meshgen OUTDIR\n";
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::error_code error;
  // A directory that already exists leaves error clear, so reruns pass; failures land in error
  // instead of throwing.
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::cerr << "meshgen: cannot create " << outDir.string() << ": " << error.message() << "\n";
    return 1;
  }
  for (const meshgen::CatalogEntry& entry : meshgen::meshCatalog()) {
    const std::filesystem::path path = outDir / (std::string(entry.name) + ".msh");
    if (!meshgen::writeMeshFile(path.string(), entry.build())) {
      std::cerr << "meshgen: cannot write " << path.string() << "\n";
      return 1;
    }
  }
  return 0;
}
