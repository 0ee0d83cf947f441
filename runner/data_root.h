// Where armsim finds its data root when no --root is given: beside its own
// executable, so that an installed copy and the build tree each find their
// own and no build path is compiled in.
#pragma once

#include <filesystem>

namespace runner {

// ../share/armsim from the executable's folder where that folder exists (an
// installed copy), else ../root (the build tree).
std::filesystem::path defaultDataRoot();

}  // namespace runner
