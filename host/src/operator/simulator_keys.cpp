/*
 * Tells whether a key press belongs to the simulator itself and, if so, describes the window it
 * opens. The held modifiers are read once, then a fixed table is searched; a combination outside
 * it gives nullopt.
 */
#include "simulator_keys.h"

#include "key_modifiers.h"

namespace host {
namespace {

// The simulator's bindings match the modifiers exactly: Ctrl+Shift+I is
// not Ctrl+I.
enum class Modifiers { None, ControlAlone };

struct KeptKey {
  int key;
  Modifiers modifiers;
  const char* name;
  const char* window;
};

constexpr KeptKey kKeptKeys[] = {
    {OAPI_KEY_I, Modifiers::ControlAlone, "Ctrl+I", "object information"},
    {OAPI_KEY_F3, Modifiers::None, "F3", "vessel selection"},
    {OAPI_KEY_F4, Modifiers::ControlAlone, "Ctrl+F4", "custom functions"},
};

// Anything but None is tested as Ctrl alone, so a further enumerator needs its own branch here.
bool matches(Modifiers wanted, KeyModifiers held) {
  return wanted == Modifiers::None ? held.none() : held.controlAlone();
}

}  // namespace

std::optional<std::string> keptSimulatorKeyAction(int key, const char* keyState) {
  const KeyModifiers held = heldModifiers(keyState);
  for (const KeptKey& kept : kKeptKeys)
    if (kept.key == key && matches(kept.modifiers, held))
      return std::string(kept.name) + ": the simulator opens its " + kept.window + " window (the host draws none)";
  return std::nullopt;
}

}  // namespace host
