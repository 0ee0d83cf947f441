// Hand controllers: a gamepad or joystick (the browser's Gamepad API) gives
// the attitude thruster groups proportional levels, as a joystick does in
// the simulator. One stick translates the end effector, the other rotates
// it; the simulator's attitude mode decides which of the two reaches the arm
// (linear or rotational), and a button switches the mode as the keypad's /
// does. Each change of a level is a `level` message, which the server
// records as a script line; a change comes at most once a simulation frame,
// but a stick let go returns to 0 at once. A controller lost, a hidden tab
// or a page that loses the keyboard lets go of every level.

// The thruster groups (the simulator's THGROUP_TYPE values).
const group = {
  pitchUp: 3, pitchDown: 4, yawLeft: 5, yawRight: 6, bankLeft: 7, bankRight: 8,
  right: 9, left: 10, up: 11, down: 12, forward: 13, back: 14,
};

const deadZone = 0.15;
// Levels go in hundredths: finer steps than a hand can hold, fewer lines,
// and short ones (k / 100 reads back in its fewest digits).
const levelSteps = 100;

// The standard gamepad layout: each input drives a pair of groups, the
// first for the input's positive side. The sticks' y axes are negative
// pushed away.
const mapping = [
  { input: 'left stick x', axis: 0, groups: [group.right, group.left], does: 'translate right / left' },
  { input: 'left stick y', axis: 1, groups: [group.back, group.forward], does: 'translate back / forward' },
  { input: 'triggers', buttons: [7, 6], groups: [group.up, group.down], does: 'translate up (right) / down (left)' },
  { input: 'right stick x', axis: 2, groups: [group.yawRight, group.yawLeft], does: 'yaw right / left' },
  { input: 'right stick y', axis: 3, groups: [group.pitchUp, group.pitchDown], does: 'pitch up (pulled) / down' },
  { input: 'shoulder buttons', buttons: [5, 4], groups: [group.bankRight, group.bankLeft], does: 'bank right / left' },
];
const modeButton = 0; // A (or the first button): switches the attitude mode
const modeKey = 'DIVIDE';

// A stick's or trigger's value past the dead zone, scaled to 0..1 beyond it,
// in whole steps.
export function levelOf(value) {
  const beyond = (Math.abs(value) - deadZone) / (1 - deadZone);
  return beyond <= 0 ? 0 : Math.min(1, Math.round(beyond * levelSteps) / levelSteps);
}

// Each group's level (group -> 0..1) for a gamepad's axes and buttons.
export function groupLevels(pad) {
  const levels = new Map();
  for (const entry of mapping) {
    const value = entry.axis !== undefined
      ? pad.axes[entry.axis] ?? 0
      : (pad.buttons[entry.buttons[0]]?.value ?? 0) - (pad.buttons[entry.buttons[1]]?.value ?? 0);
    const level = levelOf(value);
    levels.set(entry.groups[0], value > 0 ? level : 0);
    levels.set(entry.groups[1], value < 0 ? level : 0);
  }
  return levels;
}

export class HandControllers {
  // sendLevel(group, level) and sendKey(name, down) send the operator's
  // input; frameInterval() is the simulation frame's length in real
  // milliseconds; `panel` shows the controller and its mapping.
  constructor(panel, sendLevel, sendKey, frameInterval) {
    this.sendLevel = sendLevel;
    this.sendKey = sendKey;
    this.frameInterval = frameInterval;
    this.panel = panel;
    this.sent = new Map(); // group -> the level last sent
    this.lastSent = -Infinity; // when the last change went
    this.modeHeld = false;
    this.padName = null;
    this.enabled = true;
    window.addEventListener('gamepaddisconnected', () => this.letGo());
    window.addEventListener('blur', () => this.letGo());
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) this.letGo();
    });
    this.showMapping(null);
  }

  // Whether this page's inputs count (a watcher's do not).
  setEnabled(enabled) {
    if (!enabled) this.letGo();
    this.enabled = enabled;
  }

  // Reads the first connected controller; called once per drawn frame.
  poll(now) {
    const pad = [...(navigator.getGamepads?.() ?? [])].find((candidate) => candidate?.connected);
    if ((pad?.id ?? null) !== this.padName) {
      this.letGo();
      this.showMapping(pad);
    }
    if (!pad || !this.enabled || document.hidden) return;
    const pressed = Boolean(pad.buttons[modeButton]?.pressed);
    if (pressed !== this.modeHeld) {
      this.modeHeld = pressed;
      this.sendKey(modeKey, pressed);
    }
    const changes = [...groupLevels(pad)].filter(([type, level]) => (this.sent.get(type) ?? 0) !== level);
    // A stick let go stops the arm now; other changes wait for the next frame.
    const releasing = changes.some(([, level]) => level === 0);
    if (!changes.length || (!releasing && now - this.lastSent < this.frameInterval())) return;
    for (const [type, level] of changes) this.send(type, level);
    this.lastSent = now;
  }

  send(type, level) {
    if (level === 0) this.sent.delete(type);
    else this.sent.set(type, level);
    this.sendLevel(type, level);
    this.showLevels();
  }

  // Every level back to 0, and the mode button let go.
  letGo() {
    for (const type of [...this.sent.keys()]) this.send(type, 0);
    if (this.modeHeld) this.sendKey(modeKey, false);
    this.modeHeld = false;
  }

  showMapping(pad) {
    this.padName = pad?.id ?? null;
    this.panel.querySelector('.pad-name').textContent = pad
      ? `Hand controller: ${pad.id}`
      : 'Hand controller: none (connect a gamepad or joystick and press a button)';
    const list = this.panel.querySelector('.pad-mapping');
    list.replaceChildren(...mapping.map((entry) => {
      const item = document.createElement('li');
      item.textContent = `${entry.input}: ${entry.does}`;
      return item;
    }), Object.assign(document.createElement('li'), {
      textContent: `button A: switch the attitude mode (rotational: the right stick flies; linear: the left ` +
        `stick and the triggers); dead zone ${deadZone * 100}%`,
    }));
    this.showLevels();
  }

  showLevels() {
    const names = Object.fromEntries(Object.entries(group).map(([name, type]) => [type, name]));
    const levels = [...this.sent].map(([type, level]) => `${names[type]} ${level.toFixed(2)}`);
    this.panel.querySelector('.pad-levels').textContent = levels.length ? levels.join(', ') : 'all levels 0';
  }
}
