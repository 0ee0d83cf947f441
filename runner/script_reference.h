// The script language as `armsim run --help` shows it: every verb with its
// arguments and effect, and the names `key` and the control verbs take.
#pragma once

#include <string>

namespace runner {

std::string scriptReference();

}  // namespace runner
