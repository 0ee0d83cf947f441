// A vessel's own scenario lines, shared by both arms.
//
// Keys are matched without regard to case over exactly the key's length, so a
// longer word that begins with a key counts as that key (LIGHTS is LIGHT),
// and the value is read from the character right after the key. Numbers are
// written with "%f" (six decimals) and read the way "%lf" reads them; the
// lines are built whole, however long the numbers, so nothing is cut.
//
// Lines of other keys go to the vessel's subsystem director and then to the
// host, so they never cause an error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "OrbiterAPI.h"
#include "scenario_key_match.h"
#include "text_numbers.h"
#include "writable_copy.h"

namespace arm {

// The keys both arms write.
constexpr const char* ARM_STATUS_KEY = "ARM_STATUS";  // the joint angles
constexpr std::array<const char*, 4> ARM_SET_KEYS{"ARM_SET1", "ARM_SET2", "ARM_SET3", "ARM_SET4"};
constexpr const char* LIGHT_KEY = "LIGHT";    // the LEE light is on
constexpr const char* DIALOG_KEY = "DIALOG";  // the control dialog is open

// A key the vessel reads itself, and what it does with the rest of the line.
// Reader is the state one load of the vessel's lines works on.
template <class Reader>
struct OwnKey {
  std::string_view key;
  void (*read)(Reader& reader, char* value);
};

// Hands the line to the first key it begins with; false when it begins with none.
template <class Reader, std::size_t Keys>
bool readOwnLine(Reader& reader, char* line, const std::array<OwnKey<Reader>, Keys>& keys) {
  for (const OwnKey<Reader>& own : keys) {
    if (!startsWithIgnoreCase(line, own.key)) continue;
    own.read(reader, line + own.key.size());
    return true;
  }
  return false;
}

// Reads the vessel's lines to the end of its section: its own keys first,
// then the director (which reads a whole subsystem block from its header
// line), then the host with its status argument.
template <class Reader, std::size_t Keys, class Vessel, class Director>
void readVesselLines(FILEHANDLE scn, void* status, Reader& reader, const std::array<OwnKey<Reader>, Keys>& keys,
                     Vessel& vessel, Director& director) {
  char* line = nullptr;
  while (oapiReadScenario_nextline(scn, line)) {
    // A subsystem block makes the director read on, which reuses the host's
    // line buffer: the host gets the line as it was.
    std::string own(line);
    if (readOwnLine(reader, own.data(), keys)) continue;
    if (!director.ParseLine(scn, own.c_str())) vessel.ParseScenarioLineEx(own.data(), status);
  }
}

// Up to `count` numbers, in turn, each handed to take(index, value), which
// keeps it or drops it; reading stops at the first field that is not a
// number, so the remaining values keep what they had.
template <class Take>
void readNumbers(const char* text, int count, Take&& take) {
  for (int index = 0; index < count; ++index) {
    const std::optional<double> value = readNumber(text);
    if (!value) return;
    take(index, *value);
  }
}

inline std::string formatFixed(double value) {
  const int length = std::snprintf(nullptr, 0, "%f", value);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, "%f", value);
  return text;
}

// "%f %f ...": count values, read through value(index).
template <class Value>
std::string formatFixedList(int count, Value&& value) {
  std::string text;
  for (int index = 0; index < count; ++index) {
    if (index > 0) text += ' ';
    text += formatFixed(value(index));
  }
  return text;
}

template <class Angles>
void writeAngles(FILEHANDLE scn, const char* key, const Angles& angles) {
  const std::string text = formatFixedList(Angles::count, [&angles](int joint) { return angles[joint]; });
  oapiWriteScenario_string(scn, WritableCopy(key), WritableCopy(text));
}

// A key without a value, written raw with the two leading blanks of the
// host's key lines.
inline void writeFlagLine(FILEHANDLE scn, std::string_view key) {
  oapiWriteLine(scn, WritableCopy("  " + std::string(key)));
}

}  // namespace arm
