// Scenario files: blocks BEGIN_x ... END_x; in BEGIN_SHIPS, each vessel is a
// header line NAME:CLASS, its lines and a line END. Blocks the host does not
// use are kept and written back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrbiterAPI.h"
#include "handle_objects.h"

namespace host {

struct ScenarioLine {
  int number;        // 1-based line number in the file
  std::string text;  // as in the file, without the line break
};

struct ScenarioBlock {
  std::string name;                // DESC, ENVIRONMENT, FOCUS, ...; empty for lines between blocks
  std::vector<ScenarioLine> lines;  // including the BEGIN_ and END_ lines
};

struct ShipEntry {
  std::string name, className;
  int headerLine;
  std::vector<ScenarioLine> lines;  // the vessel's own lines, without the END line
};

struct ScenarioDocument {
  std::string path;
  std::vector<ScenarioBlock> blocks;  // in file order; the SHIPS block holds only its BEGIN_/END_ lines
  int shipsBlock = -1;                // index of the SHIPS block in blocks
  std::vector<ShipEntry> ships;
  std::string focus;  // from BEGIN_FOCUS "Ship NAME"
  double mjd = -1;    // from BEGIN_ENVIRONMENT "Date MJD x"; -1 if absent
  // The view the run starts in, from BEGIN_CAMERA "MODE Cockpit" (internal)
  // or "MODE Extern"; absent without such a line.
  std::optional<bool> internalView;
  // Lines read and let be, as the simulator lets them be: "FILE:LINE: why",
  // for the log.
  std::vector<std::string> ignored;
};

// Reads and checks the layout; throws InputError naming the file and line.
ScenarioDocument readScenario(const std::string& path);

// Strips a ';' comment, a '\r' and surrounding blanks and tabs.
std::string stripScenarioLine(const std::string& line);

}  // namespace host

// A scenario file as the modules see it: a cursor over one vessel's lines
// when reading, a text being written when saving.
struct HostScenarioFile {
  // Reading.
  const std::vector<host::ScenarioLine>* lines = nullptr;
  size_t next = 0;
  std::string file;
  int currentLine = 0;
  std::vector<char> buffer;  // the line handed out; modules may write into it
  // Writing.
  std::string* out = nullptr;
};

namespace host {

// Writes "  ITEM VALUE" to a scenario being saved, as oapiWriteScenario_string
// does; for the host's own lines.
void writeScenarioItem(FILEHANDLE scn, std::string_view item, std::string_view value);

// An ATTACHED line, applied once every vessel exists and has run its
// post-creation.
struct PendingAttachment {
  HostVessel* child;
  long long childPoint, parentPoint;
  std::string parentName;
  std::string file;
  int line;
};

// What the host hands a vessel's reader as its `status` argument: where the
// lines come from, and where the host's own lines go.
struct VesselLoadContext {
  HostVessel* vessel;
  HostScenarioFile* file;
  std::vector<PendingAttachment>* attachments;
  std::vector<std::string> errors;  // "message" per malformed host line, with its line number
  int firstErrorLine = 0;
};

}  // namespace host

namespace host {
// Takes a host line (STATUS, RPOS, RVEL, AROT, ATTACHED, case-blind prefix);
// false for any other key.
bool parseHostLine(VesselLoadContext& ctx, const std::string& line);
// STATUS, the placement (ATTACHED, or RPOS, RVEL and AROT), RCSMODE once a
// scenario or the operator set it, then the kept lines.
void writeHostLines(FILEHANDLE scn, const HostVessel& v);
// Whether the line is one of the simulator's own vessel lines that the host
// keeps without modelling (VROT, AFCMODE, NAVFREQ, XPDR, ...).
bool isSimulatorVesselLine(const std::string& line);
// The angles a, b, c (radians) of AROT for a rotation matrix: R^T = Rz(c) Ry(b) Rx(a).
VECTOR3 arotFromRotation(const MATRIX3& R);
}  // namespace host
