// The modifier keys a keyboard state holds down, the left and right key of
// each alike: the simulator's key bindings tell Ctrl, Alt and Shift apart
// but not their sides.
#pragma once

#include "OrbiterAPI.h"

namespace host {

struct KeyModifiers {
  bool control = false;
  bool alt = false;
  bool shift = false;

  bool none() const { return !control && !alt && !shift; }
  bool controlAlone() const { return control && !alt && !shift; }
};

inline KeyModifiers heldModifiers(const char* keyState) {
  const auto held = [keyState](int left, int right) {
    return KEYDOWN(keyState, left) != 0 || KEYDOWN(keyState, right) != 0;
  };
  return {held(OAPI_KEY_LCONTROL, OAPI_KEY_RCONTROL), held(OAPI_KEY_LALT, OAPI_KEY_RALT),
          held(OAPI_KEY_LSHIFT, OAPI_KEY_RSHIFT)};
}

}  // namespace host
