/*
 * Lays out rows of text in two passes: the first measures every column, the second pads the cells.
 */
#include "aligned_table.h"

#include <algorithm>

namespace runner {

std::string alignedTable(const std::vector<std::vector<std::string>>& rows, const std::string& indent) {
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()));
    for (size_t k = 0; k < row.size(); ++k) widths[k] = std::max(widths[k], row[k].size());
  }
  std::string out;
  for (const auto& row : rows) {
    std::string line = indent;
    for (size_t k = 0; k < row.size(); ++k) {
      if (k > 0) line.append(widths[k - 1] + 2 - row[k - 1].size(), ' ');
      line += row[k];
    }
    // For a line of blanks alone, npos + 1 wraps to 0 and everything is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

}  // namespace runner
