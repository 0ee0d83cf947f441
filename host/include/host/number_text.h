// Numbers written as text whole, however long they are.
#pragma once

#include <string>

namespace host {

// `value` with `decimals` digits after the point, exactly as printf's "%.Nf"
// writes it (saved scenarios are full of these; printf takes ten times as long).
std::string fixedPoint(double value, int decimals);

}  // namespace host
