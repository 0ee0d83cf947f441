// The host's global functions.
#pragma once

#include "animation.h"
#include "handles.h"
#include "vecmat.h"
#include "win_subset.h"

class VESSEL;

// Simulation clock: time and step length in seconds, date as modified Julian date.
double oapiGetSimTime();
double oapiGetSimStep();
double oapiGetSimMJD();

// Vessels.
DWORD oapiGetVesselCount();
OBJHANDLE oapiGetVesselByIndex(int index);
OBJHANDLE oapiGetVesselByName(const char* name);  // case-blind; null if none
VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel);
void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos);
double oapiGetSize(OBJHANDLE hObj);

MESHHANDLE oapiLoadMeshGlobal(const char* name);  // null when Meshes/NAME.msh cannot be loaded

// Scenario reading: the next line of the current section, stripped of a ';'
// comment and surrounding blanks; false at a line that reads END or at the
// end of the file.
bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line);
void oapiWriteScenario_string(FILEHANDLE scn, const char* item, const char* value);
void oapiWriteScenario_int(FILEHANDLE scn, const char* item, int value);
void oapiWriteScenario_float(FILEHANDLE scn, const char* item, double value);
void oapiWriteLine(FILEHANDLE scn, const char* line);
// Animation state in the scenario: action - 1 and the position with four decimals.
void WriteScenario_state(FILEHANDLE scn, const char* item, const AnimState& state);
void sscan_state(char* text, AnimState& state);

// Diagnostics: one log line per call; the status line (256 characters).
void oapiWriteLog(const char* line);
char* oapiDebugString();

// Dialogs, run by the host's dialog service. A module opens one dialog of a
// template unless it asks for several with DLG_ALLOWMULTI; a second open
// without it fails. DLG_CAPTIONCLOSE puts a close button on the caption.
// oapiFindDialog finds the first open one by module instance and template id.
constexpr DWORD DLG_ALLOWMULTI = 0x0001;
constexpr DWORD DLG_CAPTIONCLOSE = 0x0002;
HWND oapiOpenDialogEx(HINSTANCE module, int resourceId, DLGPROC proc, DWORD flags = 0, void* context = nullptr);
HWND oapiFindDialog(HINSTANCE module, int resourceId);
bool oapiCloseDialog(HWND dialog);
void* oapiGetDialogContext(HWND dialog);
INT_PTR oapiDefDialogProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);

// A one-line text input box; the callback gets the box's id, the typed
// text and the context, and returns true to close the box.
typedef bool (*InputBoxCallback)(void* id, char* text, void* context);
bool oapiOpenInputBox(const char* title, InputBoxCallback callback, const char* initial = nullptr, int visibleWidth = 20,
                      void* context = nullptr);

// Annotations: text in a screen box given in fractions of the screen.
NOTEHANDLE oapiCreateAnnotation(bool exclusive, double size, const VECTOR3& colour);
void oapiAnnotationSetPos(NOTEHANDLE note, double x1, double y1, double x2, double y2);
void oapiAnnotationSetText(NOTEHANDLE note, const char* text);  // null clears

void oapiSetShowGrapplePoints(bool show);

// The camera: whether it is in the internal (cockpit) view, and the view
// direction relative to the vessel's default direction.
bool oapiCameraInternal();
void oapiCameraSetCockpitDir(double polar, double azimuth, bool transition = false);
