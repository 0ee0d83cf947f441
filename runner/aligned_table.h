// Plain text tables for the terminal: columns padded to their widest cell.
#pragma once

#include <string>
#include <vector>

namespace runner {

// One line per row, after INDENT, cells two blanks apart, each column as
// wide as its widest cell; no blanks end a line.
std::string alignedTable(const std::vector<std::vector<std::string>>& rows, const std::string& indent = "");

}  // namespace runner
