// The grappled target as a latching end effector keeps it in its scenario
// block: the key "ATTACHED_PAYLOAD" with the target vessel's name and the
// index of the grappled point among that vessel's points on its side, as in
//   ATTACHED_PAYLOAD CargoA 2
// The text is kept whole at any length, on writing and on reading.
#pragma once

#include <optional>
#include <string>

#include "OrbiterAPI.h"
#include "VesselAPI.h"

namespace arm {

constexpr const char* ATTACHED_PAYLOAD_KEY = "ATTACHED_PAYLOAD";

struct SavedGrappleTarget {
  std::string vesselName;
  int pointIndex;  // 0 or more
};

// The target in a value "name index": the name runs to the first blank, the
// index is a whole number from 0 to INT_MAX and nothing but blanks follows
// it. Leading blanks are skipped. Anything else (no value, no name, no
// index, a number out of range) gives nothing.
std::optional<SavedGrappleTarget> parseSavedGrappleTarget(const char* value);

// Writes the line of `point` on `target`; nothing when the point is not one
// of that vessel's.
void writeSavedGrappleTarget(FILEHANDLE scn, const VESSEL& target, ATTACHMENTHANDLE point);

// True when `keyword` begins with ATTACHED_PAYLOAD_KEY (any case): the line
// is then taken, and a well-formed value replaces name and index. A
// malformed value or none leaves them as they were.
bool readSavedGrappleTarget(const char* keyword, const char* value, std::string& name, int& index);

}  // namespace arm
