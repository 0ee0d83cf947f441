// The host's one-line status area, where the operator reads messages.
#pragma once

#include <cstddef>

namespace arm {

// Characters of the buffer oapiDebugString() returns, terminator included:
// a message is written with at most STATUS_LINE_SIZE - 1 characters.
constexpr std::size_t STATUS_LINE_SIZE = 256;

}  // namespace arm
