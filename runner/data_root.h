// Where armsim finds its data root when no --root is given: beside its own
// executable, so that an installed copy and the build tree each find their
// own and no build path is compiled in.
#pragma once

#include <filesystem>

namespace runner {

// For the executable at `executable`: ../share/armsim from its folder where
// that folder exists (an installed copy), else ../root (the build tree).
std::filesystem::path dataRootBeside(const std::filesystem::path& executable);

// The same for this process's executable.
std::filesystem::path defaultDataRoot();

}  // namespace runner
