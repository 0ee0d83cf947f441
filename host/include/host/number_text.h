// Numbers written as text whole, however long printf makes them.
#pragma once

#include <string>

namespace host {

// `value` as printf writes it with `format`, a format of one double.
std::string formatNumber(const char* format, double value);

}  // namespace host
