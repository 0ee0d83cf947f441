// Writes a mesh in the host's text mesh format (first line "MSHX1").
//
// The text is the same bytes on every system the generator is built on: numbers
// are formatted without the locale or the C library's printf, and lines end in
// LF alone, whatever the platform's text files use.
#pragma once

#include <string>

#include "mesh.h"

namespace meshgen {

std::string meshText(const Mesh& mesh);

// False when the file cannot be created or not all of it was written.
bool writeMeshFile(const std::string& path, const Mesh& mesh);

}  // namespace meshgen
