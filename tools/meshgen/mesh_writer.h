// Writes a mesh in the host's text mesh format (first line "MSHX1").
#pragma once

#include <ostream>
#include <string>

#include "mesh.h"

namespace meshgen {

void writeMesh(std::ostream& out, const Mesh& mesh);

// False when the file cannot be created or not all of it was written.
bool writeMeshFile(const std::string& path, const Mesh& mesh);

}  // namespace meshgen
