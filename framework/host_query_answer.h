// An arm's answer to one of the host's questions (host_queries.h).
#pragma once

#include <string>

namespace arm {

// Writes `text` into the HostQueryAnswer `context` as far as its buffer
// allows, always terminated, with the whole text's length; returns 1, the
// callback's "answered".
int answerHostQuery(void* context, const std::string& text);

}  // namespace arm
