// Files the host writes when the operator asks (scenarios, HUD records,
// pictures).
#pragma once

#include <string>

namespace host {

// Replaces the file with the whole text or leaves it as it was: the text
// goes to a fresh file beside it, synced, then renamed over it. A file that
// exists keeps its permissions; a symbolic link keeps pointing at the file
// it names, which gets the text. Throws std::runtime_error naming the file
// and the reason when it cannot be written, or when the path names a folder.
void writeOutputFile(const std::string& path, const std::string& text);

// Whether the path ends in the extension (".svg"), without regard to case,
// after a name of at least one character.
bool hasExtension(const std::string& path, const std::string& extension);

}  // namespace host
