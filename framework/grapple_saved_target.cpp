/*
 * Writes and reads the scenario line that names a grappled target. The parser accepts a value only
 * as a whole, so the reader replaces name and index together or leaves both alone.
 */
#include "grapple_saved_target.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "OrbiterAPI.h"
#include "scenario_key_match.h"
#include "writable_copy.h"

namespace arm {

namespace {

constexpr const char* BLANKS = " \t";

const char* skipBlanks(const char* text) { return text + std::strspn(text, BLANKS); }

// A whole number from 0 to INT_MAX filling the text up to trailing blanks.
std::optional<int> parseIndex(const char* text) {
  // strtol would also accept leading blanks and a sign; asking for a digit first rejects "-1",
  // "+2" and an empty text.
  if (*text < '0' || *text > '9') return std::nullopt;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would spoil a
  // good number.
  errno = 0;
  const long number = std::strtol(text, &end, 10);
  // Where long is wider than int, a number such as 3000000000 raises no ERANGE, hence the second
  // test.
  if (errno == ERANGE || number > INT_MAX || *skipBlanks(end) != '\0') return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace

std::optional<SavedGrappleTarget> parseSavedGrappleTarget(const char* value) {
  if (!value) return std::nullopt;
  const char* nameStart = skipBlanks(value);
  const std::size_t nameLength = std::strcspn(nameStart, BLANKS);
  if (nameLength == 0) return std::nullopt;
  const std::optional<int> index = parseIndex(skipBlanks(nameStart + nameLength));
  if (!index) return std::nullopt;
  return SavedGrappleTarget{std::string(nameStart, nameLength), *index};
}

void writeSavedGrappleTarget(FILEHANDLE scn, const VESSEL& target, ATTACHMENTHANDLE point) {
  const DWORD index = target.GetAttachmentIndex(point);
  // The parser would refuse such an index, so no line is written.
  if (index > static_cast<DWORD>(INT_MAX)) return;
  const std::string value = std::string(target.GetName()) + " " + std::to_string(index);
  oapiWriteScenario_string(scn, WritableCopy(ATTACHED_PAYLOAD_KEY), WritableCopy(value));
}

bool readSavedGrappleTarget(const char* keyword, const char* value, std::string& name, int& index) {
  if (!startsWithIgnoreCase(keyword, ATTACHED_PAYLOAD_KEY)) return false;
  if (const std::optional<SavedGrappleTarget> saved = parseSavedGrappleTarget(value)) {
    name = saved->vesselName;
    index = saved->pointIndex;
  }
  // The key matched, so the line counts as taken even when its value was malformed.
  return true;
}

}  // namespace arm
