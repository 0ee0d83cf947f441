// The status line's updates as a person reads them on a terminal.
#pragma once

#include <cstdio>
#include <string>

namespace runner {

// Each update prints as "[t=51.00] TEXT". Digested, a run of updates of one
// kind (the same text but for its figures, as the grapple search's alignment
// figures while the end effector approaches) prints as one line once it
// ends: "[t=41.78..41.82] Angle error: 157.9 .. 158.3 (3 updates)".
class StatusPrinter {
 public:
  enum class Mode { EachUpdate, Digest };
  StatusPrinter(std::FILE* out, Mode mode) : out_(out), mode_(mode) {}
  void add(double time, const std::string& text);
  // Prints the run held back, if any.
  void flush();

 private:
  std::FILE* out_;
  Mode mode_;
  std::string kind_;
  std::string firstText_, lastText_;
  double firstTime_ = 0, lastTime_ = 0;
  int count_ = 0;
};

}  // namespace runner
