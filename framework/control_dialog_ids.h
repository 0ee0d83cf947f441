// Identifiers of the control dialog's template and of the controls the
// vessels update; both arms' templates share them.
#pragma once

#include <array>

namespace control_dialog {

constexpr int TEMPLATE = 102;
constexpr int ABORT_BUTTON = 1003;
constexpr int GRAPPLE_BUTTON = 1035;
constexpr int SPEED_BUTTON = 1049;
constexpr int LIGHT_BUTTON = 40000;
// Recall buttons of stored configurations 1 to 4, top to bottom.
constexpr std::array<int, 4> RECALL_BUTTONS{1059, 1065, 1064, 1063};

}  // namespace control_dialog
