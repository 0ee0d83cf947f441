// The browser's key codes to the simulation's key names.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { simulatorKeyName } from '../keyboard.js';

it('names the simulator\'s keys and leaves the browser\'s own alone', () => {
  const cases = [
    ['Digit4', '4'], ['Digit0', '0'], ['KeyG', 'G'], ['KeyZ', 'Z'], ['Space', 'SPACE'],
    ['ControlLeft', 'LCONTROL'], ['ControlRight', 'RCONTROL'], ['AltLeft', 'LALT'], ['ShiftRight', 'RSHIFT'],
    ['ArrowUp', 'UP'], ['PageDown', 'NEXT'], ['Insert', 'INSERT'], ['Delete', 'DELETE'],
    ['Numpad8', 'NUMPAD8'], ['NumpadDivide', 'DIVIDE'], ['NumpadEnter', 'NUMPADENTER'], ['Escape', 'ESCAPE'],
    ['F1', 'F1'], ['F3', 'F3'], ['F4', 'F4'], ['F5', null], ['F12', null], ['BracketLeft', null], ['MetaLeft', null], ['', null],
  ];
  for (const [code, name] of cases) assert.equal(simulatorKeyName(code), name, code);
});
