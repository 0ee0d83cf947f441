// What a client's message may cost the server before it is parsed: its
// size, how deep it nests, and how many messages and bytes of one client
// are taken in per frame. The frame loop parses messages, so these bound
// how long one client's input can hold up every client's frames.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

constexpr size_t kLargestMessage = 64 * 1024;  // bytes
constexpr const char kTooLargeError[] = "the message is larger than 64 KiB";
// The protocol's messages nest one level (an object of plain values).
constexpr int kDeepestNesting = 8;
// The rest of a client's messages wait in its connection for the next
// frame; a page sends a few at most.
constexpr size_t kMessagesPerFrame = 16;
constexpr size_t kBytesPerFrame = 256 * 1024;

// Whether the JSON text nests arrays and objects deeper than `depth`
// (brackets within strings do not count).
bool nestsDeeperThan(std::string_view text, int depth);

}  // namespace console
