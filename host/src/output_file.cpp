#include "output_file.h"

#include <fstream>
#include <stdexcept>

#include "text_reader.h"

namespace host {

void writeOutputFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) throw std::runtime_error(path + ": cannot write the file");
}

bool hasExtension(const std::string& path, const std::string& extension) {
  return path.size() > extension.size() && equalsIgnoreCase(path.substr(path.size() - extension.size()), extension);
}

}  // namespace host
