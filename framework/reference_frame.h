// The operator's reference frame setting (`refFrame`): the frame along whose
// axes the end effector is driven and its position is read out.
#pragma once

namespace arm {

constexpr int EE_FRAME = 0;        // the end effector's own axes
constexpr int SHOULDER_FRAME = 1;  // the fixed axes of the shoulder frame

}  // namespace arm
