// Suggests the known name a mistyped one was probably meant to be.
#pragma once

#include <string>
#include <vector>

namespace host {

// The known name closest to the typed one by edits of single letters (case
// ignored), if it is close enough to be a typing slip; else empty.
std::string nearestName(const std::string& typed, const std::vector<std::string>& known);

}  // namespace host
