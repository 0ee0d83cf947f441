// A hand controller's sticks, triggers and buttons to thruster group levels.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { groupLevels, levelOf } from '../gamepad.js';

it('gives nothing within the dead zone and scales the rest to hundredths', () => {
  const cases = [[0, 0], [0.1, 0], [-0.15, 0], [0.575, 0.5], [-0.575, 0.5], [1, 1], [-1, 1], [1.2, 1], [0.49, 0.4]];
  for (const [value, level] of cases) assert.equal(levelOf(value), level, String(value));
  // Hundredths read back in their fewest digits, as the recording writes them.
  for (let value = 0.15; value <= 1; value += 0.0137) assert.ok(String(levelOf(value)).length <= 4, String(value));
});

it('drives one group of each pair, by the side the stick is pushed to', () => {
  const pad = (axes, pressed = {}) => ({
    axes,
    buttons: Array.from({ length: 8 }, (_, i) => ({ value: pressed[i] ?? 0, pressed: Boolean(pressed[i]) })),
  });
  const nonZero = (levels) => Object.fromEntries([...levels].filter(([, level]) => level > 0));
  const cases = [
    [pad([0, 0, 0, 0]), {}],
    [pad([1, 0, 0, 0]), { 9: 1 }], // right
    [pad([-1, 0, 0, 0]), { 10: 1 }], // left
    [pad([0, -1, 0, 0]), { 13: 1 }], // pushed away: forward
    [pad([0, 0, 0.575, 0]), { 6: 0.5 }], // yaw right
    [pad([0, 0, 0, 1]), { 3: 1 }], // pulled: pitch up
    [pad([0, 0, 0, 0], { 7: 1 }), { 11: 1 }], // right trigger: up
    [pad([0, 0, 0, 0], { 6: 0.575 }), { 12: 0.5 }], // left trigger: down
    [pad([0, 0, 0, 0], { 4: 1 }), { 7: 1 }], // left shoulder: bank left
    [pad([0, 0, 0, 0], { 6: 1, 7: 1 }), {}], // both triggers cancel
  ];
  for (const [input, expected] of cases)
    assert.deepEqual(nonZero(groupLevels(input)), expected, JSON.stringify(input.axes));
  assert.equal(groupLevels(pad([0, 0, 0, 0])).size, 12, 'every attitude group has its level');
});
