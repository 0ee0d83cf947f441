// The operator's keyboard and input boxes as the host drives them, for tests
// of the station arm's keys, boxes and cameras.
#pragma once

#include <string>

#include "keys.h"
#include "operator_actions.h"
#include "tavrik/operator_interface.h"
#include "tavrik_fixture.h"

class OperatorTest : public TavrikTest {
 protected:
  // Sets the key's state as the host does and sends the key to the arm;
  // returns whether the arm consumed it.
  bool send(int key, bool down) {
    char& state = sim().ops().keyState[static_cast<std::size_t>(key)];
    state = static_cast<char>(down ? 0x80 : 0);
    return arm->clbkConsumeBufferedKey(static_cast<DWORD>(key), down, sim().ops().keyState.data()) == 1;
  }
  bool press(int key) { return send(key, true); }
  bool release(int key) { return send(key, false); }
  // Press and release, consumed both times.
  bool tap(int key) { return press(key) & release(key); }

  // The runner's script actions: a key event, and text typed into the oldest
  // open input box.
  void scriptKey(int key, bool down) {
    host::ScriptAction action;
    action.verb = host::ScriptVerb::Key;
    action.key = key;
    action.down = down;
    host::applyAction(sim(), "test script", action);
  }
  void type(const std::string& text) {
    host::ScriptAction action;
    action.verb = host::ScriptVerb::Type;
    action.argument = text;
    host::applyAction(sim(), "test script", action);
  }
};
