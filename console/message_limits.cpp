/*
 * Counts open brackets in one pass, skipping strings: at depth 1, `{"a":"[["}` gives false, while
 * `[[` gives true at its second bracket.
 */
#include "message_limits.h"

namespace console {

bool nestsDeeperThan(std::string_view text, int depth) {
  int open = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++open > depth) return true;
    } else if (c == ']' || c == '}') {
      --open;
    }
  }
  return false;
}

}  // namespace console
