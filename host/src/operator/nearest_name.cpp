#include "nearest_name.h"

#include <algorithm>
#include <cctype>

namespace host {
namespace {

// Letters inserted, removed or changed to turn one word into the other.
size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> previous(b.size() + 1), current(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace

std::string nearestName(const std::string& typed, const std::vector<std::string>& known) {
  // A slip is a letter or two, and never most of a short word.
  const size_t allowed = std::max<size_t>(1, std::min<size_t>(2, typed.size() / 3));
  std::string best;
  size_t bestDistance = allowed + 1;
  for (const std::string& name : known) {
    const size_t distance = editDistance(typed, name);
    if (distance < bestDistance) {
      best = name;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace host
