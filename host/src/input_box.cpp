// Input boxes: recorded when a module opens one, answered by the operator
// (the script's `type`) in the order opened.
#include "oapi.h"
#include "simulation.h"

bool oapiOpenInputBox(const char* title, InputBoxCallback callback, const char* initial, int visibleWidth,
                      void* context) {
  if (!callback) return false;
  host::Simulation::current().ops().inputBoxes.push_back(
      {title ? title : "", callback, initial ? initial : "", visibleWidth, context});
  return true;
}
