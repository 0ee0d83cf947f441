// The control dialog's identifiers as the vessels and the dialog procedure
// use them, named by role and grouped in the order the timer tests them;
// the values are the resource ids the arms' resource scripts use.
#pragma once

#include <array>

#include "control_dialog_resource.h"

namespace arm::control_dialog {

constexpr int TEMPLATE = IDD_CONTROL_DIALOG;
constexpr int ABORT_BUTTON = IDC_ABORT;
constexpr int GRAPPLE_BUTTON = IDC_GRAPPLE;
constexpr int SPEED_BUTTON = IDC_SPEED;
constexpr int LIGHT_BUTTON = IDC_LIGHT;
// Recall buttons of stored configurations 1 to 4, top to bottom.
constexpr std::array<int, 4> RECALL_BUTTONS{IDC_RECALL_1, IDC_RECALL_2, IDC_RECALL_3, IDC_RECALL_4};
// Storage buttons of configurations 1 to 4.
constexpr std::array<int, 4> STORE_BUTTONS{IDC_STORE_1, IDC_STORE_2, IDC_STORE_3, IDC_STORE_4};
constexpr int JOINT_SEQUENCE_BUTTON = IDC_JOINT_SEQUENCE;  // opens the joint-sequence box
constexpr int SINGLE_JOINT_BUTTON = IDC_SINGLE_JOINT;      // opens the single-joint box
constexpr int ALL_JOINTS_BUTTON = IDC_ALL_JOINTS;          // opens the joint-targets box
constexpr int REF_FRAME_BUTTON = IDC_REF_FRAME;            // names the reference frame in use
constexpr int GRAPPLE_POINTS_BUTTON = IDC_GRAPPLE_POINTS;  // names what its next press does
// The picture behind the abort button and the bitmap it shows.
constexpr int HAZARD_PICTURE = IDC_HAZARD_PICTURE;
constexpr int HAZARD_BITMAP = IDB_HAZARD_STRIPES;

// Joint buttons as pairs, from the tip joint WR towards the base, in the
// order the dialog's timer tests them. An arm of N joints has the first N
// pairs, and pair k turns its joint N - 1 - k (joints count from the base).
struct JointButtonPair {
  int plus;
  int minus;
};
constexpr std::array<JointButtonPair, 7> JOINT_BUTTONS{{
    {IDC_WR_PLUS, IDC_WR_MINUS},
    {IDC_WY_PLUS, IDC_WY_MINUS},
    {IDC_WP_PLUS, IDC_WP_MINUS},
    {IDC_EP_PLUS, IDC_EP_MINUS},
    {IDC_SP_PLUS, IDC_SP_MINUS},
    {IDC_SY_PLUS, IDC_SY_MINUS},
    {IDC_SR_PLUS, IDC_SR_MINUS},
}};

// End-effector buttons in the order the timer tests them: the axis of the
// command they set (0 x or pitch, 1 y or yaw, 2 z or roll) and its sense.
struct AxisButton {
  int control;
  int axis;
  int direction;
};
constexpr std::array<AxisButton, 6> TRANSLATION_BUTTONS{{
    {IDC_X_PLUS, 0, +1},
    {IDC_Y_PLUS, 1, +1},
    {IDC_Z_PLUS, 2, +1},
    {IDC_X_MINUS, 0, -1},
    {IDC_Y_MINUS, 1, -1},
    {IDC_Z_MINUS, 2, -1},
}};
constexpr std::array<AxisButton, 6> ROTATION_BUTTONS{{
    {IDC_PITCH_PLUS, 0, +1},
    {IDC_YAW_PLUS, 1, +1},
    {IDC_ROLL_PLUS, 2, +1},
    {IDC_PITCH_MINUS, 0, -1},
    {IDC_YAW_MINUS, 1, -1},
    {IDC_ROLL_MINUS, 2, -1},
}};

}  // namespace arm::control_dialog
