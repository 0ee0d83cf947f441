// The station arm's input boxes for joint targets, opened by Ctrl + I and by
// the control dialog.
#include "joint_input_boxes.h"
#include "operator_interface.h"
#include "tavrik.h"

namespace tavrik {

void Tavrik::openJointTargetsBox() { arm::openJointTargetsBox(*this, JOINT_TARGETS_BOX_TITLE); }

void Tavrik::openSingleJointBox() { arm::openSingleJointBox(*this, SINGLE_JOINT_BOX_TITLE); }

}  // namespace tavrik
