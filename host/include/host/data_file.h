// Files of the data root found as the simulator finds them: its platform's
// file names are blind to case, and its names separate folders with '\'.
#pragma once

#include <optional>
#include <string>

namespace host {

// The regular file `name` + `extension` under the folder `dir`, each part
// of the name matched without regard to case ('\' and '/' separate
// folders). A name that would leave `dir` (an absolute name, "..", ".") or
// names no such file gives nothing.
std::optional<std::string> findDataFile(const std::string& dir, const std::string& name, const std::string& extension);

}  // namespace host
