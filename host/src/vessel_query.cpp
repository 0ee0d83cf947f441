#include "vessel_query.h"

#include <algorithm>
#include <vector>

#include "host_queries.h"
#include "host_vessel.h"

namespace host {

namespace {

// Most answers fit at the first asking.
constexpr size_t kFirstAnswerSize = 4096;

}  // namespace

std::optional<std::string> askVessel(const HostVessel& vessel, int message, int parameter) {
  if (!vessel.callbacks) return std::nullopt;
  std::vector<char> buffer(kFirstAnswerSize);
  for (;;) {
    HostQueryAnswer answer{buffer.data(), buffer.size(), 0};
    if (!vessel.callbacks->clbkGeneric(message, parameter, &answer)) return std::nullopt;
    // A cut answer is asked for again whole: a report is never saved short.
    if (answer.length < buffer.size())
      return std::string(buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0'));
    buffer.resize(answer.length + 1);
  }
}

}  // namespace host
