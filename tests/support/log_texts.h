// The log's lines as tests match them: their texts, without the times.
#pragma once

#include <string>
#include <vector>

#include "log.h"

namespace test_support {

inline std::vector<std::string> logTexts(const host::Log& log) {
  std::vector<std::string> texts;
  for (const host::LogLine& line : log.lines()) texts.push_back(line.text);
  return texts;
}

}  // namespace test_support
