// The module arm's input boxes for joint targets, opened by Ctrl + I and by
// the control dialog.
#include "joint_input_boxes.h"
#include "operator_interface.h"
#include "ostrel.h"

namespace ostrel {

void Ostrel::openJointTargetsBox() { arm::openJointTargetsBox(*this, JOINT_TARGETS_BOX_TITLE); }

void Ostrel::openSingleJointBox() { arm::openSingleJointBox(*this, SINGLE_JOINT_BOX_TITLE); }

}  // namespace ostrel
