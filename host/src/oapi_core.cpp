// The host's global functions for the clock, vessels, meshes, scenario
// files and diagnostics.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "oapi.h"
#include "simulation.h"
#include "text_reader.h"

using host::Simulation;

double oapiGetSimTime() { return Simulation::current().simTime(); }
double oapiGetSimStep() { return Simulation::current().simStep(); }
double oapiGetSimMJD() { return Simulation::current().mjd(); }

DWORD oapiGetVesselCount() { return static_cast<DWORD>(Simulation::current().vessels().size()); }

OBJHANDLE oapiGetVesselByIndex(int index) {
  const auto& vessels = Simulation::current().vessels();
  // The sign is checked before the cast, which would turn -1 into a huge index.
  return index >= 0 && static_cast<size_t>(index) < vessels.size() ? vessels[index].get() : nullptr;
}

OBJHANDLE oapiGetVesselByName(const char* name) {
  return name ? Simulation::current().findVessel(name) : nullptr;
}

VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) { return hVessel ? hVessel->object.get() : nullptr; }

void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos) {
  // With a null handle the caller's vector keeps its old value.
  if (hObj && pos) *pos = hObj->pos;
}

double oapiGetSize(OBJHANDLE hObj) { return hObj ? hObj->size : 0.0; }

MESHHANDLE oapiLoadMeshGlobal(const char* name) {
  Simulation& sim = Simulation::current();
  if (!name) return nullptr;
  try {
    HostMesh* mesh = sim.meshes().load(name);
    if (!mesh) sim.log().write(std::string("Mesh not found: ") + name);
    return mesh;
  } catch (const host::InputError& e) {
    // The error is handed to the simulation instead of being thrown through the calling module,
    // which sees a null handle.
    sim.raise(e);
    return nullptr;
  }
}

bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line) {
  // Ends the reading for a handle opened for writing, which has no lines, as well as at the end of
  // the section.
  if (!scn || !scn->lines || scn->next >= scn->lines->size()) return false;
  // One buffer for the whole section, as long as its longest line: a line
  // handed out earlier keeps pointing at valid storage (holding the latest
  // line), as with the simulator's own reader.
  if (scn->buffer.empty()) {
    size_t longest = 0;
    for (const host::ScenarioLine& l : *scn->lines) longest = std::max(longest, l.text.size());
    // The extra byte is for the NUL, so the buffer is never empty once sized and this runs once.
    // The size comes from the unstripped lines, so stripScenarioLine must never lengthen one.
    scn->buffer.assign(longest + 1, '\0');
  }
  const host::ScenarioLine& next = (*scn->lines)[scn->next++];
  // Set before END is tested, so it also names the line of the END.
  scn->currentLine = next.number;
  const std::string text = host::stripScenarioLine(next.text);
  std::memcpy(scn->buffer.data(), text.c_str(), text.size() + 1);
  if (host::equalsIgnoreCase(text, "END")) {
    // Jumps past whatever follows END, so further calls return false too. The caller's line
    // pointer is left as it was.
    scn->next = scn->lines->size();
    return false;
  }
  line = scn->buffer.data();
  return true;
}

void oapiWriteLine(FILEHANDLE scn, const char* line) {
  if (!scn || !scn->out || !line) return;
  scn->out->append(line).append("\n");
}

void oapiWriteScenario_string(FILEHANDLE scn, const char* item, const char* value) {
  if (!scn || !scn->out || !item) return;
  // A null value still writes the item, followed by a space and nothing else.
  scn->out->append("  ").append(item).append(" ").append(value ? value : "").append("\n");
}

void oapiWriteScenario_int(FILEHANDLE scn, const char* item, int value) {
  oapiWriteScenario_string(scn, item, std::to_string(value).c_str());
}

// As the simulator writes it: six decimals, trailing zeros dropped but one
// kept after the point (1.0, 0.25, -3.140001).
void oapiWriteScenario_float(FILEHANDLE scn, const char* item, double value) {
  // The first snprintf only measures, because a large double can take over 300 digits before the
  // point.
  std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, "%.6f", value)), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.6f", value);
  const size_t point = text.find('.');
  // Keeps whichever end is later, the last nonzero digit or the first decimal: 1.000000 is cut to
  // length 3 as 1.0, and 0.250000 to length 4 as 0.25. Infinity and NaN have no point and stay
  // whole.
  if (point != std::string::npos) text.erase(std::max(text.find_last_not_of('0') + 1, point + 2));
  oapiWriteScenario_string(scn, item, text.c_str());
}

void WriteScenario_state(FILEHANDLE scn, const char* item, const AnimState& state) {
  char text[64];
  // The scenario's action code is one less than the enum's value, so 0 is written as -1;
  // sscan_state adds the one back.
  std::snprintf(text, sizeof text, "%d %0.4f", static_cast<int>(state.action) - 1, state.pos);
  oapiWriteScenario_string(scn, item, text);
}

void sscan_state(char* text, AnimState& state) {
  // Reads "ACTION POSITION"; what does not parse keeps its value, and the
  // action stays one of the defined codes.
  if (!text) return;
  const auto words = host::splitWords(text);
  long long action = 0;
  double pos = 0;
  // The two words are judged separately: "5 0.5" leaves the action alone but sets the position to
  // 0.5, while "2 1.7" sets action value 3 and limits the position to 1.
  if (words.size() >= 1 && host::parseInt(words[0], action) && action >= -1 && action <= 3)
    state.action = static_cast<AnimState::Action>(action + 1);
  if (words.size() >= 2 && host::parseNumber(words[1], pos)) state.pos = std::fmin(1.0, std::fmax(0.0, pos));
}

void oapiWriteLog(const char* line) { Simulation::current().log().write(line ? line : ""); }

// Hands out the status line's own storage, so text a module writes there is what
// StatusLine::takeChange compares.
char* oapiDebugString() { return Simulation::current().statusLine().buffer(); }

int ConnectToOrbiterSoundDLL(OBJHANDLE hVessel) {
  // -1 tells the module there is no sound connection, whether for want of a vessel or because the
  // sound service is switched off.
  if (!hVessel || !Simulation::current().options().soundService) return -1;
  return static_cast<int>(Simulation::current().sound().connect(hVessel));
}

bool SoundOptionOnOff(int connectionId, int option, BOOL on) {
  // BOOL is an integer type, so any nonzero value counts as on.
  return Simulation::current().sound().setOption(connectionId, option, on != 0);
}
