/*
 * Builds in memory the two resources behind the control dialog. One constant table lists the
 * controls; the template constructor copies it without the joint buttons the given arm lacks, and
 * the stripe constructor computes its pixels from two colours. Each constructor fills its vector
 * first and only then records the pointer into it, so a resource is good only while its object
 * lives.
 */
#include "control_dialog_template.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "control_dialog_ids.h"

namespace arm {
namespace {

// Every rectangle in the table has to fit in this window: the lowest box ends at 349 + 27 = 376
// and the rightmost at 114 + 100 = 214.
constexpr int DIALOG_WIDTH = 217;  // dialog units
constexpr int DIALOG_HEIGHT = 378;
constexpr const char* DIALOG_FONT = "Ms Shell Dlg";
constexpr int DIALOG_FONT_POINTS = 8;

// A group box that no code addresses.
constexpr int UNNAMED = 65535;

// The closing 0 is the bitmap field, which only the hazard picture's entry fills.
constexpr DialogControlResource group(int id, const char* text, int x, int y, int width, int height) {
  return {id, ControlKind::GroupBox, text, x, y, width, height, 0};
}
// The default size suits the joint, translation and rotation buttons; the others pass their own.
constexpr DialogControlResource button(int id, const char* text, int x, int y, int width = 30, int height = 20) {
  return {id, ControlKind::PushButton, text, x, y, width, height, 0};
}
constexpr DialogControlResource storageButton(int id, const char* text, int x, int y) {
  return button(id, text, x, y, 20, 15);
}

// Every control of the station arm's dialog, in drawing order: the abort
// button lies on top of the hazard picture. Rectangles in dialog units.
constexpr std::array<DialogControlResource, 58> ALL_CONTROLS{{
    group(UNNAMED, "Wrist", 7, 7, 100, 82),
    button(1022, "-WR", 15, 16),
    button(1023, "+WR", 70, 16),
    button(1024, "-WY", 15, 39),
    button(1025, "+WY", 69, 39),
    button(1026, "-WP", 15, 62),
    button(1027, "+WP", 69, 62),
    group(UNNAMED, "Elbow", 7, 91, 100, 35),
    button(1020, "-EP", 15, 102),
    button(1021, "+EP", 70, 102),
    group(UNNAMED, "Shoulder", 7, 133, 100, 82),
    button(1028, "-SP", 15, 143),
    button(1029, "+SP", 70, 143),
    button(1030, "-SY", 15, 166),
    button(1031, "+SY", 70, 166),
    button(1032, "-SR", 15, 189),
    button(1033, "+SR", 70, 189),
    group(0, "LEE Light", 7, 223, 99, 34),
    button(control_dialog::LIGHT_BUTTON, "OFF", 29, 234, 58, 14),
    group(UNNAMED, "Translation", 7, 263, 100, 84),
    button(1042, "-X", 15, 275),
    button(1043, "+X", 70, 275),
    button(1044, "-Y", 15, 298),
    button(1045, "+Y", 70, 298),
    button(1046, "-Z", 15, 321),
    button(1047, "+Z", 70, 321),
    group(40001, "Grapple Points", 9, 348, 95, 27),
    button(control_dialog::GRAPPLE_POINTS_BUTTON, "Display", 21, 358, 67, 14),
    group(UNNAMED, "GRAPPLE", 114, 10, 100, 35),
    button(control_dialog::GRAPPLE_BUTTON, "Grapple", 123, 19, 80, 20),
    {control_dialog::HAZARD_PICTURE, ControlKind::Bitmap, "", 119, 46, 87, 42, control_dialog::HAZARD_BITMAP},
    button(control_dialog::ABORT_BUTTON, "ABORT MOTION", 131, 52, 65, 33),
    group(UNNAMED, "Arm Speed", 113, 95, 100, 28),
    button(control_dialog::SPEED_BUTTON, "Speed 1", 137, 104, 55, 15),
    group(UNNAMED, "Joint Assign", 114, 125, 100, 29),
    button(control_dialog::SINGLE_JOINT_BUTTON, "Select Joint", 121, 135, 44, 15),
    button(control_dialog::ALL_JOINTS_BUTTON, "ALL", 174, 135, 33, 14),
    group(UNNAMED, "Joint Order", 113, 157, 100, 27),
    button(control_dialog::JOINT_SEQUENCE_BUTTON, "Joint Sequence", 137, 166, 55, 15),
    group(UNNAMED, "Storage", 113, 186, 44, 79),
    storageButton(1054, "1", 125, 197),
    storageButton(1055, "2", 125, 213),
    storageButton(1056, "3", 125, 230),
    storageButton(1057, "4", 125, 247),
    group(UNNAMED, "Recall", 168, 186, 44, 79),
    storageButton(1059, "1", 180, 197),
    storageButton(1065, "2", 180, 213),
    storageButton(1064, "3", 180, 230),
    storageButton(1063, "4", 180, 247),
    group(UNNAMED, "Rotation", 113, 263, 100, 84),
    button(40009, "-P", 120, 275),
    button(40006, "+P", 175, 275),
    button(40004, "-Y", 120, 298),
    button(40010, "+Y", 175, 298),
    button(40011, "-R", 120, 321),
    button(40007, "+R", 175, 321),
    group(40005, "Ref Frame", 118, 349, 95, 27),
    button(control_dialog::REF_FRAME_BUTTON, "EE Frame", 133, 358, 67, 14),
}};

// Whether the control is a joint button of a joint the arm lacks.
bool isMissingJointButton(int id, int jointCount) {
  // A pair's index in JOINT_BUTTONS is what counts, so that table's order decides which buttons
  // go: with a jointCount of 6, pairs 0 to 5 stay and a pair at index 6 is missing.
  const auto& pairs = control_dialog::JOINT_BUTTONS;
  const auto pair =
      std::find_if(pairs.begin(), pairs.end(), [id](const auto& p) { return p.plus == id || p.minus == id; });
  // An id in no pair is no joint button and is kept. That test is needed: for such an id the
  // difference is the table's length, which an arm with that many joints or fewer would take for a
  // missing joint.
  return pair != pairs.end() && pair - pairs.begin() >= jointCount;
}

// The stripes: 45 degrees, 8 pixels wide measured along a row.
constexpr int BITMAP_WIDTH = 87;
constexpr int BITMAP_HEIGHT = 55;
constexpr int STRIPE_WIDTH = 8;
constexpr std::array<unsigned char, 3> YELLOW{255, 204, 0};
constexpr std::array<unsigned char, 3> BLACK{0, 0, 0};

}  // namespace

ControlDialogTemplate::ControlDialogTemplate(const ControlDialogArm& arm) {
  for (const DialogControlResource& control : ALL_CONTROLS)
    if (!isMissingJointButton(control.id, arm.jointCount)) controls_.push_back(control);
  // Taken after the last push_back, because a growing vector moves its elements and would leave an
  // earlier pointer dangling.
  resource_ = {control_dialog::TEMPLATE, arm.title, DIALOG_WIDTH, DIALOG_HEIGHT, DIALOG_FONT, DIALOG_FONT_POINTS,
               controls_.data(), static_cast<int>(controls_.size())};
}

HazardStripes::HazardStripes() {
  rgb_.reserve(static_cast<std::size_t>(BITMAP_WIDTH) * BITMAP_HEIGHT * 3);
  for (int y = 0; y < BITMAP_HEIGHT; ++y) {
    for (int x = 0; x < BITMAP_WIDTH; ++x) {
      // In row 0 pixels 0 to 7 are yellow and 8 to 15 black; in row 1 the sum is one higher, so
      // black starts at pixel 7. That shift of one pixel a row makes the diagonal.
      const auto& colour = ((x + y) / STRIPE_WIDTH) % 2 == 0 ? YELLOW : BLACK;
      rgb_.insert(rgb_.end(), colour.begin(), colour.end());
    }
  }
  resource_ = {control_dialog::HAZARD_BITMAP, BITMAP_WIDTH, BITMAP_HEIGHT, rgb_.data()};
}

}  // namespace arm
