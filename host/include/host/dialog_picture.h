// A picture of an open dialog as the operator would see it: drawn from its
// template, with the texts, enabled and pushed states its controls have now.
#pragma once

#include <string>

#include "operator_services.h"

namespace host {

// The picture as SVG text. Dialog units become pixels as with the dialog
// font at 8 points: 1.5 pixels across, 1.625 down.
std::string dialogPictureSvg(const Dialog& dialog);

// Writes the picture to an .svg file; throws std::runtime_error naming the
// file when it cannot be written.
void writeDialogPicture(const Dialog& dialog, const std::string& path);

}  // namespace host
