// The input box: recorded when a module opens one, answered by the operator
// (the script's `type`). A box opened while another is open replaces it.
#include "OrbiterAPI.h"
#include "simulation.h"

void oapiOpenInputBox(char* title, bool (*Clbk)(void*, char*, void*), char* buf, int vislen, void* usrdata) {
  if (!Clbk) return;
  host::OperatorServices& ops = host::Simulation::current().ops();
  ops.inputBox = host::InputBox{title ? title : "", Clbk, buf ? buf : "", vislen, usrdata};
  ++ops.inputBoxesOpened;
}
