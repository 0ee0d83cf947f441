// The station arm's input boxes for joint targets, opened by Ctrl + I and by
// the control dialog.
#include "joint_input_boxes.h"
#include "operator_interface.h"
#include "tavrik.h"

void Tavrik::openJointTargetsBox() { arm::openJointTargetsBox(*this, tavrik::JOINT_TARGETS_BOX_TITLE); }

void Tavrik::openSingleJointBox() { arm::openSingleJointBox(*this, tavrik::SINGLE_JOINT_BOX_TITLE); }
