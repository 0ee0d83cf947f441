// Text made by a printf format, whole however long the values make it.
#pragma once

#include <string>

namespace host {

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace host
