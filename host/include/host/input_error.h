// Errors in outside input (scenario, config, mesh, script files): they name
// the file and the line so the user can find the fault.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

class InputError : public std::runtime_error {
 public:
  InputError(const std::string& inFile, int atLine, const std::string& message)
      : std::runtime_error(inFile + ":" + std::to_string(atLine) + ": " + message), file(inFile), line(atLine) {}
  // An error about a whole file (it cannot be opened, it ends too early).
  InputError(const std::string& inFile, const std::string& message)
      : std::runtime_error(inFile + ": " + message), file(inFile), line(0) {}
  std::string file;
  int line;
};

}  // namespace host
