// Input boxes: recorded when a module opens one, answered by the operator
// (the script's `type`) in the order opened.
#include "OrbiterAPI.h"
#include "simulation.h"

void oapiOpenInputBox(char* title, bool (*Clbk)(void*, char*, void*), char* buf, int vislen, void* usrdata) {
  if (!Clbk) return;
  host::Simulation::current().ops().inputBoxes.push_back({title ? title : "", Clbk, buf ? buf : "", vislen, usrdata});
}
