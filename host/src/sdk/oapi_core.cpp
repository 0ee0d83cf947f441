// The host's global functions for the clock, vessels, meshes, scenario
// files and diagnostics.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "number_text.h"
#include "orbiter_sound.h"
#include "simulation.h"
#include "text_reader.h"

using host::Simulation;

double oapiGetSimTime() { return Simulation::current().simTime(); }
double oapiGetSimStep() { return Simulation::current().simStep(); }
double oapiGetSimMJD() { return Simulation::current().mjd(); }

DWORD oapiGetVesselCount() { return static_cast<DWORD>(Simulation::current().vessels().size()); }

// The sign is tested before the cast, since a negative index would turn into a huge size_t. The
// handle is the address of the vessel's record.
OBJHANDLE oapiGetVesselByIndex(int index) {
  const auto& vessels = Simulation::current().vessels();
  return index >= 0 && static_cast<size_t>(index) < vessels.size() ? vessels[index].get() : nullptr;
}

// Letter case does not matter: findVessel looks up the lower-cased name.
OBJHANDLE oapiGetVesselByName(char* name) {
  return name ? Simulation::current().findVessel(name) : nullptr;
}

// Null for a module's vessel until its ovcInit has returned, because constructVessel stores the
// object only after that.
VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) { return hVessel ? host::asVessel(hVessel)->object.get() : nullptr; }

void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos) {
  if (hObj && pos) *pos = host::asVessel(hObj)->pos;
}

double oapiGetSize(OBJHANDLE hObj) { return hObj ? host::asVessel(hObj)->size : 0.0; }

MESHHANDLE oapiLoadMeshGlobal(const char* name) {
  if (!name) return nullptr;
  Simulation& sim = Simulation::current();
  return sim.meshes().load(name, sim.log());
}

// Hands out the section's next line, stripped, and returns false at END or when the lines run out.
// On false the caller's pointer keeps its previous value.
bool oapiReadScenario_nextline(FILEHANDLE handle, char*& line) {
  HostScenarioFile* scn = host::asScenarioFile(handle);
  if (!scn || !scn->lines || scn->next >= scn->lines->size()) return false;
  // One buffer for the whole section, as long as its longest line: a line
  // handed out earlier keeps pointing at valid storage (holding the latest
  // line), as with the simulator's own reader.
  if (scn->buffer.empty()) {
    size_t longest = 0;
    for (const host::ScenarioLine& l : *scn->lines) longest = std::max(longest, l.text.size());
    // The extra byte holds the terminator. It also makes the buffer non-empty when all lines are
    // blank, so the sizing runs once per file.
    scn->buffer.assign(longest + 1, '\0');
  }
  const host::ScenarioLine& next = (*scn->lines)[scn->next++];
  scn->currentLine = next.number;
  const std::string text = host::stripScenarioLine(next.text);
  std::memcpy(scn->buffer.data(), text.c_str(), text.size() + 1);
  if (host::equalsIgnoreCase(text, "END")) {
    // Skipping to the end makes each later call return false at once, even if lines follow END.
    scn->next = scn->lines->size();
    return false;
  }
  line = scn->buffer.data();
  return true;
}

// The line goes out as given, without the two-space indent that writeScenarioItem puts before an
// item.
void oapiWriteLine(FILEHANDLE scn, char* line) {
  HostScenarioFile* file = host::asScenarioFile(scn);
  if (!file || !file->out || !line) return;
  file->out->append(line).append("\n");
}

void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string) {
  if (item) host::writeScenarioItem(scn, item, string ? string : "");
}

void oapiWriteScenario_int(FILEHANDLE scn, char* item, int i) {
  if (item) host::writeScenarioItem(scn, item, std::to_string(i));
}

// As the simulator writes it: six decimals, trailing zeros dropped but one
// kept after the point (1.0, 0.25, -3.140001).
void oapiWriteScenario_float(FILEHANDLE scn, char* item, double value) {
  std::string text = host::fixedPoint(value, 6);
  const size_t point = text.find('.');
  // For 1.000000 the last character other than 0 is the point at index 1, so the cut falls at
  // max(2, 3) and leaves 1.0; for 0.250000 it falls at max(4, 3) and leaves 0.25. Text without a
  // point stays whole.
  if (point != std::string::npos) text.erase(std::max(text.find_last_not_of('0') + 1, point + 2));
  if (item) host::writeScenarioItem(scn, item, text);
}

// The file's action code is one below the enum's value, and sscan_state adds the one back: enum
// value 1 at position 0.5 is written as "0 0.5000".
void WriteScenario_state(FILEHANDLE f, char* tag, const AnimState& s) {
  char text[64];
  std::snprintf(text, sizeof text, "%d %0.4f", static_cast<int>(s.action) - 1, s.pos);
  if (tag) host::writeScenarioItem(f, tag, text);
}

void sscan_state(char* str, AnimState& s) {
  // Reads "ACTION POSITION"; what does not parse keeps its value, and the
  // action stays one of the defined codes.
  if (!str) return;
  const auto words = host::splitWords(str);
  long long action = 0;
  double pos = 0;
  if (words.size() >= 1 && host::parseInt(words[0], action) && action >= -1 && action <= 3)
    s.action = static_cast<AnimState::Action>(action + 1);
  // A position of 1.7 becomes 1 and -0.2 becomes 0. The two words are judged separately, so a bad
  // action does not stop a good position from being read.
  if (words.size() >= 2 && host::parseNumber(words[1], pos)) s.pos = std::fmin(1.0, std::fmax(0.0, pos));
}

void oapiWriteLog(char* line) { Simulation::current().log().write(line ? line : ""); }

namespace host {

// Writes nothing unless the file has an output text, so a handle made for reading is ignored.
void writeScenarioItem(FILEHANDLE scn, std::string_view item, std::string_view value) {
  HostScenarioFile* file = asScenarioFile(scn);
  if (!file || !file->out) return;
  file->out->append("  ").append(item).append(" ").append(value).append("\n");
}

}  // namespace host

char* oapiDebugString() { return Simulation::current().statusLine().buffer(); }

// The id returned is what SoundOptionOnOff expects as its connectionId; -1 means no vessel was
// given or the sound service is switched off.
int ConnectToOrbiterSoundDLL(OBJHANDLE hVessel) {
  if (!hVessel || !Simulation::current().options().soundService) return -1;
  return static_cast<int>(Simulation::current().sound().connect(hVessel));
}

BOOL SoundOptionOnOff(int connectionId, int option, BOOL on) {
  return Simulation::current().sound().setOption(connectionId, option, on != 0) ? TRUE : FALSE;
}
