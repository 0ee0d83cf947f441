#include "data_root.h"

#include <system_error>

namespace runner {

namespace fs = std::filesystem;

namespace {

fs::path dataRootBeside(const fs::path& executable) {
  const fs::path prefix = executable.parent_path().parent_path();
  const fs::path installed = prefix / ARMSIM_INSTALLED_DATA_ROOT;
  std::error_code error;
  return fs::is_directory(installed, error) ? installed : prefix / "root";
}

}  // namespace

fs::path defaultDataRoot() {
  // Without /proc the path stays empty, and so the root relative to the
  // working folder: a run then names the folder it looked in.
  std::error_code error;
  return dataRootBeside(fs::read_symlink("/proc/self/exe", error));
}

}  // namespace runner
