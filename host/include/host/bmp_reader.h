// Windows bitmap files as resource scripts name them: uncompressed, 24 bits
// per pixel, rows bottom up or top down.
#pragma once

#include <string>

#include "dialog_resources.h"
#include "input_error.h"

namespace host {

// The pixels of the file PATH whose bytes are BYTES, with id 0. Throws
// InputError naming the file when it is not such a bitmap or ends early.
Bitmap readBmp(const std::string& path, const std::string& bytes);

}  // namespace host
