// The simulator's keyboard from the browser's: each physical key (event.code)
// to the key name the simulation's `key` action takes. Keys the simulation
// has no name for stay the browser's (F5 reloads, F12 opens its tools).

const namedCodes = {
  Escape: 'ESCAPE', Minus: 'MINUS', Equal: 'EQUALS', Backspace: 'BACK', Tab: 'TAB', Enter: 'RETURN',
  Space: 'SPACE', F1: 'F1', F3: 'F3', F4: 'F4',
  ControlLeft: 'LCONTROL', ControlRight: 'RCONTROL', ShiftLeft: 'LSHIFT', ShiftRight: 'RSHIFT',
  AltLeft: 'LALT', AltRight: 'RALT',
  ArrowUp: 'UP', ArrowDown: 'DOWN', ArrowLeft: 'LEFT', ArrowRight: 'RIGHT',
  Home: 'HOME', End: 'END', PageUp: 'PRIOR', PageDown: 'NEXT', Insert: 'INSERT', Delete: 'DELETE',
  NumpadMultiply: 'MULTIPLY', NumpadSubtract: 'SUBTRACT', NumpadAdd: 'ADD', NumpadDecimal: 'DECIMAL',
  NumpadDivide: 'DIVIDE', NumpadEnter: 'NUMPADENTER',
};

// The key name of a browser key code, or null where the simulation has none.
export function simulatorKeyName(code) {
  if (code in namedCodes) return namedCodes[code];
  const letter = /^Key([A-Z])$/.exec(code);
  if (letter) return letter[1];
  const digit = /^Digit([0-9])$/.exec(code);
  if (digit) return digit[1];
  const numpad = /^Numpad([0-9])$/.exec(code);
  if (numpad) return `NUMPAD${numpad[1]}`;
  return null;
}

// Sends the simulator's keys of the page's keyboard events through
// sendKey(name, down), once per press (the browser's auto-repeat is the
// simulator's held key). Every key still held is let go when the page loses
// the keyboard, so that nothing keeps turning unseen. Keys typed into a text
// field are the field's own.
export function forwardKeyboard(sendKey) {
  const held = new Set();
  const typingInField = (event) => event.target instanceof HTMLInputElement && event.target.type === 'text';
  window.addEventListener('keydown', (event) => {
    const name = simulatorKeyName(event.code);
    if (!name || typingInField(event)) return;
    event.preventDefault();
    if (held.has(name)) return;
    held.add(name);
    sendKey(name, true);
  });
  window.addEventListener('keyup', (event) => {
    const name = simulatorKeyName(event.code);
    if (!name || !held.has(name)) return;
    event.preventDefault();
    held.delete(name);
    sendKey(name, false);
  });
  const releaseAll = () => {
    for (const name of held) sendKey(name, false);
    held.clear();
  };
  window.addEventListener('blur', releaseAll);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) releaseAll();
  });
  return { releaseAll };
}
