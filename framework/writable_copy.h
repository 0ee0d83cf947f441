// The simulator's calls that take text as char* (log, scenario and
// annotation writes, input box titles) only read it; a standard compiler
// refuses a literal or a std::string's const text there. A copy made for
// the call passes as char* and lives to the end of the call's expression.
#pragma once

#include <string>
#include <string_view>

namespace arm {

class WritableCopy {
 public:
  explicit WritableCopy(std::string_view text) : text_(text) {}
  operator char*() && { return text_.data(); }

 private:
  std::string text_;
};

}  // namespace arm
