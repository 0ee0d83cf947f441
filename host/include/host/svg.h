// Helpers for the SVG pictures the host writes.
#pragma once

#include <string>

namespace host {

// Text made safe for an SVG text element or attribute value. The host's
// fonts have ASCII only: any other byte becomes '?', which also keeps the
// picture well-formed whatever bytes a module hands over.
std::string xmlText(const std::string& text);

// "#rrggbb" of red, green and blue 0..255.
std::string svgColour(int red, int green, int blue);

}  // namespace host
