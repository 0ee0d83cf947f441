// The operator's channels into the focus vessel: keyboard, dialogs with
// their timers, input boxes, annotations, camera, HUD pictures and the film.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "DrawAPI.h"
#include "OrbiterAPI.h"
#include "dialog_resources.h"
#include "film.h"
#include "hud_paint.h"

struct HostWindow {
  HostWindow* dialog = nullptr;  // for a control, its dialog; null for a dialog
  int id = 0;
  std::string text;
  bool enabled = true;
  bool pushed = false;
};

struct HostAnnotation {
  bool exclusive;
  double size;
  VECTOR3 colour;
  double box[4] = {0, 0, 0, 0};
  std::string text;
};

namespace host {

class ModuleLibrary;

struct Dialog {
  HostWindow window;
  ModuleLibrary* module;
  const DialogTemplate* resource;  // the module's, which outlives its dialogs
  DLGPROC proc;
  void* context;
  bool closeButton = false;  // the caption's close button sends the cancel command
  bool closing = false;      // WM_DESTROY is on its way; a second close does nothing
  std::vector<std::unique_ptr<HostWindow>> controls;
  struct Timer {
    UINT_PTR id;
    double interval;  // seconds of the clock windows see (windowTime)
    double due;
  };
  std::vector<Timer> timers;
};

struct InputBox {
  std::string title;
  bool (*callback)(void*, char*, void*);
  std::string initial;
  int width;
  void* context;
};

// A script's request for the focus vessel's next HUD draw.
struct HudRequest {
  std::string file;
  std::string origin;  // "SCRIPT:LINE" of the request, which its warnings name
};

// One drawing operation of a HUD draw, as recorded.
struct HudOp {
  enum Kind { Text, Line, SetPen } kind;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string text;
  int penStyle = -1, penWidth = 0;  // -1: the default HUD pen
  unsigned long penColour = 0;
};

class OperatorServices {
 public:
  // Keyboard: 256 key bytes, bit 0x80 set while held.
  std::array<char, 256> keyState{};

  // Dialogs.
  std::vector<std::unique_ptr<Dialog>> dialogs;
  // The real clock, seconds, where the simulation runs in real time (the
  // console): dialog timers run on it. Unset in a run, whose windows see a
  // modelled wall clock.
  std::function<double()> realClock;
  // The modelled wall clock: it read `reading` when the frame starting at
  // the simulation time `since` began, and runs on with the simulation time
  // (a run has the time rate 1 and no pause). Until a script moves it, it
  // reads the simulation time.
  struct ModelledClock {
    double reading = 0;  // seconds
    double since = 0;    // seconds of simulation time
  };
  ModelledClock modelledClock;
  unsigned long timersSet = 0;  // SetTimer calls so far; each reads the windows' clock
  Dialog* findDialog(ModuleLibrary* module, int resourceId) const;
  Dialog* dialogOf(HWND window) const;  // the dialog or the dialog of a control
  HostWindow* control(Dialog& dialog, int id) const;
  void closeDialog(Dialog* dialog);

  // The input box. One box at a time, as in the simulator: a box opened while another is
  // open replaces it, and while one is open no key reaches a vessel.
  std::optional<InputBox> inputBox;
  unsigned long inputBoxesOpened = 0;  // tells a box its callback opened from the box it answered

  // Annotations.
  std::vector<std::unique_ptr<HostAnnotation>> annotations;

  bool showGrapplePoints = false;
  bool internalView = true;
  double cockpitPolar = 0, cockpitAzimuth = 0;

  // The paint description of the HUD the host draws: size, centre, scale,
  // marker size, for the camera's starting aperture.
  HUDPAINTSPEC hud = hudPaintSpec(1280, 800, kDefaultCameraAperture);
  std::vector<HudRequest> hudRequests;  // what the next HUD draw goes to
  std::vector<HudOp> lastHud;

  std::optional<Film> film;  // the film the script runs, if any
};

}  // namespace host
