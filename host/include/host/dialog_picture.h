// A picture of an open dialog as the operator would see it: drawn from its
// template, with the texts, enabled and pushed states its controls have now,
// and each control's id in small print.
#pragma once

#include "operator_services.h"
#include "picture.h"

namespace host {

// Dialog units become pixels as with the dialog font at 8 points: 1.5
// pixels across, 1.625 down. The picture refers to the module's bitmaps,
// which outlive it while the module is loaded.
Picture dialogPicture(const Dialog& dialog);

}  // namespace host
