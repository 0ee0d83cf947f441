// Identifiers of the control dialog's template, its bitmap and the controls
// the vessels and the dialog procedure address; both arms share them.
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
// Storage buttons of configurations 1 to 4.
constexpr std::array<int, 4> STORE_BUTTONS{1054, 1055, 1056, 1057};
constexpr int JOINT_SEQUENCE_BUTTON = 1068;  // opens the joint-sequence box
constexpr int SINGLE_JOINT_BUTTON = 1069;    // opens the single-joint box
constexpr int ALL_JOINTS_BUTTON = 40008;     // opens the joint-targets box
constexpr int REF_FRAME_BUTTON = 40002;      // names the reference frame in use
constexpr int GRAPPLE_POINTS_BUTTON = 40003;  // names what its next press does
// The picture behind the abort button and the bitmap it shows.
constexpr int HAZARD_PICTURE = 1001;
constexpr int HAZARD_BITMAP = 103;

// Joint buttons as pairs, from the tip joint WR towards the base, in the
// order the dialog's timer tests them. An arm of N joints has the first N
// pairs, and pair k turns its joint N - 1 - k (joints count from the base).
struct JointButtonPair {
  int plus;
  int minus;
};
constexpr std::array<JointButtonPair, 7> JOINT_BUTTONS{{
    {1023, 1022},  // WR
    {1025, 1024},  // WY
    {1027, 1026},  // WP
    {1021, 1020},  // EP
    {1029, 1028},  // SP
    {1031, 1030},  // SY
    {1033, 1032},  // SR
}};

// End-effector buttons in the order the timer tests them: the axis of the
// command they set (0 x or pitch, 1 y or yaw, 2 z or roll) and its sense.
struct AxisButton {
  int control;
  int axis;
  int direction;
};
constexpr std::array<AxisButton, 6> TRANSLATION_BUTTONS{{
    {1043, 0, +1}, {1045, 1, +1}, {1047, 2, +1}, {1042, 0, -1}, {1044, 1, -1}, {1046, 2, -1}}};
constexpr std::array<AxisButton, 6> ROTATION_BUTTONS{{
    {40006, 0, +1}, {40010, 1, +1}, {40007, 2, +1}, {40009, 0, -1}, {40004, 1, -1}, {40011, 2, -1}}};

}  // namespace control_dialog
