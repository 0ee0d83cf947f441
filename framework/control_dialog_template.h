// The control dialog's template and the hazard-stripe bitmap that frames
// its abort button, described once for both arms. The arms' dialogs differ
// only in their title and in the joint buttons they have.
#pragma once

#include <vector>

#include "dialog_resource.h"

namespace arm {

// What sets one arm's dialog apart.
struct ControlDialogArm {
  const char* title;  // the window's caption
  int jointCount;     // the arm has the joint buttons of its last joints, counted from WR
};

// Template 102 for one arm: a 217 x 378 dialog-unit window in "Ms Shell Dlg"
// at 8 points with every group box, button and the hazard picture. The
// resource refers to the object's own storage: keep the object alive while
// the host may build windows from it.
class ControlDialogTemplate {
 public:
  explicit ControlDialogTemplate(const ControlDialogArm& arm);
  ControlDialogTemplate(const ControlDialogTemplate&) = delete;
  ControlDialogTemplate& operator=(const ControlDialogTemplate&) = delete;

  const DialogResource& resource() const { return resource_; }

 private:
  std::vector<DialogControlResource> controls_;
  DialogResource resource_;
};

// Bitmap 103: 87 x 55 pixels of diagonal yellow and black stripes.
class HazardStripes {
 public:
  HazardStripes();
  HazardStripes(const HazardStripes&) = delete;
  HazardStripes& operator=(const HazardStripes&) = delete;

  const BitmapResource& resource() const { return resource_; }

 private:
  std::vector<unsigned char> rgb_;
  BitmapResource resource_;
};

}  // namespace arm
