// Files the host writes when the operator asks (HUD records, pictures).
#pragma once

#include <string>

namespace host {

// Writes the whole text; throws std::runtime_error naming the file when it
// cannot be written.
void writeOutputFile(const std::string& path, const std::string& text);

// Whether the path ends in the extension (".svg"), without regard to case,
// after a name of at least one character.
bool hasExtension(const std::string& path, const std::string& extension);

}  // namespace host
