// The optional sound service: connections and their options. The host
// plays nothing; it keeps what vessels asked for, for the log and tests.
#pragma once

#include <map>
#include <vector>

#include "OrbiterAPI.h"

namespace host {

class SoundService {
 public:
  long connect(OBJHANDLE vessel) {
    connections_.push_back({vessel, {}});
    return static_cast<long>(connections_.size()) - 1;
  }
  bool setOption(int id, int option, bool on) {
    if (id < 0 || static_cast<size_t>(id) >= connections_.size()) return false;
    connections_[id].options[option] = on;
    return true;
  }
  // The option's setting, or nothing when the connection never set it.
  const bool* option(int id, int option) const {
    if (id < 0 || static_cast<size_t>(id) >= connections_.size()) return nullptr;
    auto found = connections_[id].options.find(option);
    return found == connections_[id].options.end() ? nullptr : &found->second;
  }

 private:
  struct Connection {
    OBJHANDLE vessel;
    std::map<int, bool> options;
  };
  std::vector<Connection> connections_;
};

}  // namespace host
