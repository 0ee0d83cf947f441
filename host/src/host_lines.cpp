// The host's own vessel lines in a scenario: STATUS, RPOS, RVEL, AROT and
// ATTACHED. AROT a b c (degrees) stands for R = Rx(a)^T Ry(b)^T Rz(c)^T.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "number_text.h"
#include "host_vessel.h"
#include "OrbiterAPI.h"
#include "scenario.h"
#include "text_reader.h"

namespace host {
namespace {

constexpr double kDegree = 0.017453292519943295;

MATRIX3 rotationFromArot(double a, double b, double c) {
  const MATRIX3 rx = {{1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a)}};
  const MATRIX3 ry = {{std::cos(b), 0, std::sin(b), 0, 1, 0, -std::sin(b), 0, std::cos(b)}};
  const MATRIX3 rz = {{std::cos(c), -std::sin(c), 0, std::sin(c), std::cos(c), 0, 0, 0, 1}};
  return mul(transp(rx), mul(transp(ry), transp(rz)));
}

bool readVector(const std::vector<std::string>& words, VECTOR3& v) {
  return words.size() == 4 && parseNumber(words[1], v.x) && parseNumber(words[2], v.y) && parseNumber(words[3], v.z);
}

// "i:j,PARENT"
bool readAttached(const std::string& value, PendingAttachment& a) {
  const size_t colon = value.find(':'), comma = value.find(',');
  if (colon == std::string::npos || comma == std::string::npos || comma < colon || comma + 1 >= value.size())
    return false;
  return parseInt(value.substr(0, colon), a.childPoint) &&
         parseInt(value.substr(colon + 1, comma - colon - 1), a.parentPoint) && a.childPoint >= 0 &&
         a.parentPoint >= 0 && (a.parentName = value.substr(comma + 1)).find_first_of(" \t") == std::string::npos;
}

std::string formatVector(const VECTOR3& v) {
  return fixedPoint(v.x, 6) + " " + fixedPoint(v.y, 6) + " " + fixedPoint(v.z, 6);
}

void note(VesselLoadContext& ctx, const std::string& message) {
  if (ctx.errors.empty()) ctx.firstErrorLine = ctx.file ? ctx.file->currentLine : 0;
  ctx.errors.push_back(message);
}

}  // namespace

// Inverse of the above: R^T = Rz(c) Ry(b) Rx(a).
VECTOR3 arotFromRotation(const MATRIX3& R) {
  const double b = std::asin(std::fmax(-1.0, std::fmin(1.0, -R.m13)));
  return _V(std::atan2(R.m23, R.m33), b, std::atan2(R.m12, R.m11));
}

// True when the line was a host key (taken or found malformed).
bool parseHostLine(VesselLoadContext& ctx, const std::string& line) {
  const auto words = splitWords(line);
  if (words.empty()) return false;
  HostVessel& v = *ctx.vessel;
  const std::string& key = words[0];
  if (startsWithIgnoreCase(key, "STATUS")) {
    const size_t at = line.find_first_not_of(" \t", key.size());
    v.status = at == std::string::npos ? "" : line.substr(at);
  } else if (startsWithIgnoreCase(key, "RPOS")) {
    if (!readVector(words, v.pos)) note(ctx, "RPOS needs three numbers");
  } else if (startsWithIgnoreCase(key, "RVEL")) {
    if (!readVector(words, v.vel)) note(ctx, "RVEL needs three numbers");
  } else if (startsWithIgnoreCase(key, "AROT")) {
    VECTOR3 a;
    if (!readVector(words, a)) note(ctx, "AROT needs three numbers");
    else v.R = rotationFromArot(a.x * kDegree, a.y * kDegree, a.z * kDegree);
  } else if (startsWithIgnoreCase(key, "RCSMODE")) {
    long long mode = 0;
    if (words.size() != 2 || !parseInt(words[1], mode) || mode < 0 || mode > 2) note(ctx, "RCSMODE needs 0, 1 or 2");
    else v.setAttitudeMode(static_cast<int>(mode));
  } else if (startsWithIgnoreCase(key, "ATTACHED")) {
    PendingAttachment a{&v, 0, 0, "", ctx.file ? ctx.file->file : "", ctx.file ? ctx.file->currentLine : 0};
    if (words.size() != 2 || !readAttached(words[1], a)) note(ctx, "ATTACHED needs i:j,PARENT");
    else if (ctx.attachments) ctx.attachments->push_back(a);
  } else {
    return false;
  }
  return true;
}

// The simulator's own vessel lines the host does not model: the vessel's
// state, not its module's, so they are kept for every vessel.
bool isSimulatorVesselLine(const std::string& key) {
  static const char* const kKeys[] = {"VROT",  "AFCMODE", "PRPLEVEL", "THLEVEL", "NAVFREQ", "XPDR", "DOCKINFO",
                                      "IDS",   "HEADING", "ALT",      "BASE",    "LAND",    "FLIGHTDATA"};
  for (const char* known : kKeys)
    if (startsWithIgnoreCase(key, known)) return true;
  return false;
}

// As the simulator writes them: where the vessel is, for an attached one
// too, then what it hangs on, then the attitude mode where it is not the
// default.
void writeHostLines(FILEHANDLE scn, const HostVessel& v) {
  writeScenarioItem(scn, "STATUS", v.status);
  writeScenarioItem(scn, "RPOS", formatVector(v.pos));
  writeScenarioItem(scn, "RVEL", formatVector(v.vel));
  writeScenarioItem(scn, "AROT", formatVector(arotFromRotation(v.R) / kDegree));
  if (const HostAttachment* link = v.parentLink())
    writeScenarioItem(scn, "ATTACHED", std::to_string(link->index()) + ":" + std::to_string(link->link->index()) +
                                           "," + link->link->owner->name);
  else if (!v.unmadeAttachment.empty())
    writeScenarioItem(scn, "ATTACHED", v.unmadeAttachment);
  if (v.attitudeMode != 1) writeScenarioItem(scn, "RCSMODE", std::to_string(v.attitudeMode));
  for (std::string line : v.keptLines) oapiWriteLine(scn, line.insert(0, "  ").data());
}

}  // namespace host

void VESSEL::ParseScenarioLineEx(char* line, void* status) const {
  if (!line || !status) return;
  auto& ctx = *static_cast<host::VesselLoadContext*>(status);
  if (ctx.vessel != host::vesselOf(this)) return;
  const std::string text(line);
  if (host::parseHostLine(ctx, text)) return;
  // A vessel without a module keeps what the host does not know, so that
  // saving loses nothing; a module's vessel has had its chance to read it,
  // and only the simulator's own lines are left to keep.
  HostVessel* vessel = host::vesselOf(this);
  if (!vessel->module || host::isSimulatorVesselLine(text)) vessel->keptLines.push_back(text);
}

