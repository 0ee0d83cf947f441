// The module arm's control dialog: opened by Ctrl + Space and by the first
// post-step after a scenario asked for it, run by the shared procedure.
#include "control_dialog_procedure.h"
#include "lee_system.h"
#include "module_instance.h"
#include "ostrel.h"

namespace {

// The module's one dialog: simulation time of its timer's previous tick, in
// seconds.
double previousDialogTick = 0;

INT_PTR CALLBACK controlDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return arm::handleControlDialogMessage<Ostrel>(dialog, message, wParam, lParam, previousDialogTick);
}

}  // namespace

void Ostrel::openControlDialog() {
  oapiOpenDialogEx(ostrel::moduleInstance, control_dialog::TEMPLATE, controlDialogProc, DLG_CAPTIONCLOSE, this);
}
