// Whole files as text, for tests that write inputs and read back what the
// host or the runner wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

inline std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the folders on the way.
inline void writeFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

// The lines of the vessel whose header is `header` ("NAME:CLASS") in a
// saved scenario, up to its END; empty when there is no such vessel.
inline std::string savedVessel(const std::string& scenario, const std::string& header) {
  const size_t at = scenario.find("\n" + header + "\n");
  if (at == std::string::npos) return "";
  const size_t from = at + header.size() + 2;
  return scenario.substr(from, scenario.find("\nEND\n", from - 1) + 1 - from);
}

// The first word of each line: what a vessel's lines hold, in their order.
inline std::string lineKeys(const std::string& lines) {
  std::istringstream in(lines);
  std::string line, keys;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    keys += (keys.empty() ? "" : " ") + key;
  }
  return keys;
}

}  // namespace test_support
