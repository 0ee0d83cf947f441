// The dialog service: dialogs built from a module's templates, their
// controls, and timers that run on the clock the simulator's windows see.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "OrbiterAPI.h"
#include "operator_actions.h"
#include "simulation.h"

using host::Dialog;
using host::OperatorServices;
using host::Simulation;

namespace {

// The shortest timer interval, as on Windows (USER_TIMER_MINIMUM), so that
// a zero interval cannot fire without end.
constexpr double kMinTimerInterval = 0.010;  // seconds
// Frame times are sums of steps; a timer due within this of `now` is due.
constexpr double kTimeTolerance = 1e-9;  // seconds

OperatorServices& services() { return Simulation::current().ops(); }

// The open dialog whose window this is; null for a control, a closed
// dialog or anything else.
Dialog* openDialog(HWND window) {
  Dialog* dialog = services().dialogOf(window);
  return dialog && &dialog->window == window ? dialog : nullptr;
}

// The window (dialog or control) if it belongs to an open dialog.
HostWindow* liveWindow(HWND window) { return services().dialogOf(window) ? window : nullptr; }

bool isOpen(const OperatorServices& ops, const Dialog* dialog) {
  return std::any_of(ops.dialogs.begin(), ops.dialogs.end(),
                     [dialog](const auto& open) { return open.get() == dialog && !open->closing; });
}

Dialog::Timer* findTimer(Dialog& dialog, UINT_PTR id) {
  for (Dialog::Timer& timer : dialog.timers)
    if (timer.id == id) return &timer;
  return nullptr;
}

bool isDue(const Dialog::Timer& timer, double now) { return now >= timer.due - kTimeTolerance; }

// Moves the timer's next time past `now` in whole intervals: a timer that
// fell behind fires once, not once per missed interval.
void advancePast(Dialog::Timer& timer, double now) {
  const double missed = std::floor((now - timer.due) / timer.interval);
  if (missed > 0) timer.due += missed * timer.interval;
  while (isDue(timer, now)) timer.due += timer.interval;
}

// When the timer comes due next once runDialogTimers has run at `now`.
double nextDue(Dialog::Timer timer, double now) {
  advancePast(timer, now);
  return timer.due;
}

std::unique_ptr<Dialog> buildDialog(host::ModuleLibrary* module, const host::DialogTemplate& resource, DLGPROC proc,
                                    DWORD flags, void* context) {
  auto dialog = std::make_unique<Dialog>();
  dialog->window.id = resource.id;
  dialog->window.text = resource.title;
  dialog->module = module;
  dialog->resource = &resource;
  dialog->proc = proc;
  dialog->context = context;
  dialog->closeButton = (flags & DLG_CAPTIONCLOSE) != 0;
  for (const host::DialogControl& item : resource.controls) {
    auto control = std::make_unique<HostWindow>();
    control->dialog = &dialog->window;
    control->id = item.id;
    control->text = item.text;
    dialog->controls.push_back(std::move(control));
  }
  return dialog;
}

}  // namespace

namespace host {

Dialog* OperatorServices::findDialog(ModuleLibrary* module, int resourceId) const {
  for (const auto& dialog : dialogs)
    if (dialog->module == module && dialog->window.id == resourceId && !dialog->closing) return dialog.get();
  return nullptr;
}

// Compares addresses only, so that a stale handle is never read.
Dialog* OperatorServices::dialogOf(HWND window) const {
  if (!window) return nullptr;
  for (const auto& dialog : dialogs) {
    if (&dialog->window == window) return dialog.get();
    for (const auto& control : dialog->controls)
      if (control.get() == window) return dialog.get();
  }
  return nullptr;
}

HostWindow* OperatorServices::control(Dialog& dialog, int id) const {
  for (const auto& control : dialog.controls)
    if (control->id == id) return control.get();
  return nullptr;
}

void OperatorServices::closeDialog(Dialog* dialog) {
  if (!dialog || dialog->closing) return;
  dialog->closing = true;
  sendDialogMessage(*dialog, WM_DESTROY, 0, 0);
  auto found =
      std::find_if(dialogs.begin(), dialogs.end(), [dialog](const auto& open) { return open.get() == dialog; });
  if (found != dialogs.end()) dialogs.erase(found);
}

INT_PTR sendDialogMessage(Dialog& dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  const DLGPROC proc = dialog.proc;
  return proc(&dialog.window, message, wparam, lparam);
}

double windowTime(Simulation& sim) {
  const std::function<double()>& realClock = sim.ops().realClock;
  return realClock ? realClock() : modelledWindowTime(sim);
}

double modelledWindowTime(Simulation& sim) {
  const OperatorServices::ModelledClock& clock = sim.ops().modelledClock;
  return clock.reading + (sim.frameStart() - clock.since);
}

void runDialogTimers(Simulation& sim, double now) {
  OperatorServices& ops = sim.ops();
  // Procedures may open and close dialogs and set and kill timers while
  // they run, so the due timers are listed first and looked up again.
  std::vector<std::pair<Dialog*, UINT_PTR>> due;
  for (const auto& dialog : ops.dialogs)
    for (const Dialog::Timer& timer : dialog->timers)
      if (isDue(timer, now)) due.emplace_back(dialog.get(), timer.id);
  for (const auto& [dialog, id] : due) {
    if (!isOpen(ops, dialog)) continue;
    Dialog::Timer* timer = findTimer(*dialog, id);
    if (!timer || !isDue(*timer, now)) continue;
    advancePast(*timer, now);
    sendDialogMessage(*dialog, WM_TIMER, id, 0);
  }
}

bool anyTimerDue(Simulation& sim, double now) {
  for (const auto& dialog : sim.ops().dialogs)
    for (const Dialog::Timer& timer : dialog->timers)
      if (isDue(timer, now)) return true;
  return false;
}

// A timer that would tick at one reading and not at the other comes due
// next at different times, so comparing those times compares both.
bool timersTickAlike(Simulation& sim, double a, double b) {
  for (const auto& dialog : sim.ops().dialogs)
    for (const Dialog::Timer& timer : dialog->timers)
      if (nextDue(timer, a) != nextDue(timer, b)) return false;
  return true;
}

}  // namespace host

HWND oapiOpenDialogEx(HINSTANCE module, int resourceId, DLGPROC proc, DWORD flags, void* context) {
  Simulation& sim = Simulation::current();
  auto* library = static_cast<host::ModuleLibrary*>(module);
  if (!library || !proc) return nullptr;
  if (!(flags & DLG_ALLOWMULTI) && sim.ops().findDialog(library, resourceId)) return nullptr;
  const host::DialogTemplate* resource = library->resources().dialog(resourceId);
  if (!resource) {
    sim.log().write("Module " + library->name() + " has no dialog template " + std::to_string(resourceId));
    return nullptr;
  }
  sim.ops().dialogs.push_back(buildDialog(library, *resource, proc, flags, context));
  Dialog& dialog = *sim.ops().dialogs.back();
  HWND window = &dialog.window;
  sendDialogMessage(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(context));
  return openDialog(window) ? window : nullptr;  // the procedure may have closed it
}

HWND oapiFindDialog(HINSTANCE module, int resourceId) {
  Dialog* dialog = services().findDialog(static_cast<host::ModuleLibrary*>(module), resourceId);
  return dialog ? &dialog->window : nullptr;
}

void oapiCloseDialog(HWND window) {
  Dialog* dialog = openDialog(window);
  if (dialog && !dialog->closing) services().closeDialog(dialog);
}

void* oapiGetDialogContext(HWND window) {
  Dialog* dialog = openDialog(window);
  return dialog ? dialog->context : nullptr;
}

INT_PTR oapiDefDialogProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

HWND GetDlgItem(HWND dialogWindow, int id) {
  Dialog* dialog = openDialog(dialogWindow);
  return dialog ? services().control(*dialog, id) : nullptr;
}

BOOL SetWindowTextA(HWND window, const char* text) {
  HostWindow* live = liveWindow(window);
  if (!live) return FALSE;
  live->text = text ? text : "";
  return TRUE;
}

int GetWindowTextA(HWND window, char* text, int maxCount) {
  if (maxCount <= 0) return 0;
  const HostWindow* live = liveWindow(window);
  const std::size_t copied = live ? live->text.copy(text, static_cast<std::size_t>(maxCount - 1)) : 0;
  text[copied] = '\0';
  return static_cast<int>(copied);
}

// Returns whether the window was disabled before. A disabled button cannot
// stay pushed, as a real one loses the mouse.
BOOL EnableWindow(HWND window, BOOL enable) {
  HostWindow* live = liveWindow(window);
  if (!live) return FALSE;
  const BOOL wasDisabled = live->enabled ? FALSE : TRUE;
  live->enabled = enable != FALSE;
  if (!live->enabled) live->pushed = false;
  return wasDisabled;
}

LRESULT SendDlgItemMessageA(HWND dialogWindow, int id, UINT msg, WPARAM, LPARAM) {
  HostWindow* control = GetDlgItem(dialogWindow, id);
  if (!control) return 0;
  if (msg == BM_GETSTATE) return control->pushed ? BST_PUSHED : 0;
  return 0;
}

// Timers send WM_TIMER to the dialog's procedure; timer procedures are not
// served.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  Dialog* dialog = openDialog(window);
  if (!dialog) return 0;
  Simulation& sim = Simulation::current();
  if (proc) {
    sim.log().write("SetTimer: timer procedures are not served; use WM_TIMER");
    return 0;
  }
  const double interval = std::max(elapseMs / 1000.0, kMinTimerInterval);
  Dialog::Timer timer{id, interval, windowTime(sim) + interval};
  ++sim.ops().timersSet;
  if (Dialog::Timer* existing = findTimer(*dialog, id))
    *existing = timer;
  else
    dialog->timers.push_back(timer);
  return TRUE;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  Dialog* dialog = openDialog(window);
  if (!dialog) return FALSE;
  auto& timers = dialog->timers;
  auto found = std::find_if(timers.begin(), timers.end(), [id](const Dialog::Timer& t) { return t.id == id; });
  if (found == timers.end()) return FALSE;
  timers.erase(found);
  return TRUE;
}
