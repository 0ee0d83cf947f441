// The module arm's dialog resources: template 102 "Ostrel Controls" with a
// button pair for each of its six joints, and the hazard-stripe bitmap.
#include "control_dialog_ids.h"
#include "control_dialog_template.h"
#include "joint_angles.h"
#include "operator_interface.h"

DLLCLBK const DialogResource* ModuleDialogResource(int id) {
  static const arm::ControlDialogTemplate controls({ostrel::DIALOG_TITLE, ostrel::JointAngles::count});
  return id == control_dialog::TEMPLATE ? &controls.resource() : nullptr;
}

DLLCLBK const BitmapResource* ModuleBitmapResource(int id) {
  static const arm::HazardStripes stripes;
  return id == control_dialog::HAZARD_BITMAP ? &stripes.resource() : nullptr;
}
