// The operator's keyboard and input boxes as the host drives them, for tests
// of the station arm's keys, boxes and cameras.
#pragma once

#include <string>

#include "OrbiterAPI.h"
#include "operator_actions.h"
#include "tavrik/operator_interface.h"
#include "tavrik_fixture.h"

class OperatorTest : public TavrikTest {
 protected:
  bool send(int key, bool down) { return sendKey(*arm, key, down); }
  bool press(int key) { return send(key, true); }
  bool release(int key) { return send(key, false); }
  // Press and release, consumed both times.
  bool tap(int key) { return press(key) & release(key); }

  // A key event as the runner's script sends it.
  void scriptKey(int key, bool down) {
    host::ScriptAction action;
    action.verb = host::ScriptVerb::Key;
    action.key = key;
    action.down = down;
    host::applyAction(sim(), "test script", action);
  }
};
