// The page's whole frames rebuilt from the frames a session sent: the
// console's C++ test records the station arm's dialog open while its end
// effector flies, as a fast page, a slow page (which gets one frame in three,
// each told as the change from the last it got) and pages that come in
// between (whose first frame is whole) received them.
//
// node --test frame_state.test.mjs, with FRAME_RECORDING naming the
// recording (console_tests --gtest_filter=ConsoleFrames.* writes it).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { FrameState } from '../frame_state.js';

const recording = JSON.parse(fs.readFileSync(process.env.FRAME_RECORDING, 'utf8'));
// What is each page's own: its log lines, its frame count and its lag.
const withoutLog = ({ log, seq, lag, ...frame }) => frame;

// A page's whole frames by simulation time (the session never paused).
function rebuilt(messages) {
  const state = new FrameState();
  return new Map(messages.map((message) => {
    const frame = state.take(message);
    return [frame.t, withoutLog(frame)];
  }));
}

describe('the frame state', () => {
  const fast = rebuilt(recording.fast);

  it('rebuilds what a latecomer got whole, and every frame after it, from the changes', () => {
    assert.ok(recording.latecomers.length >= 3);
    for (const messages of recording.latecomers) {
      assert.equal(messages[0].whole, true);
      for (const [t, frame] of rebuilt(messages)) assert.deepEqual(fast.get(t), frame, `t = ${t}`);
    }
  });

  it('rebuilds a slow page\'s frames, each a change from the last it got', () => {
    const slow = rebuilt(recording.slow);
    assert.ok(slow.size > 10 && slow.size < fast.size / 2);
    for (const [t, frame] of slow) assert.deepEqual(frame, fast.get(t), `t = ${t}`);
  });

  it('saw the arm move and the dialog and the HUD change', () => {
    const changes = recording.fast.slice(1);
    assert.ok(changes.some((message) => message.moved?.some((vessel) => vessel.groups)));
    assert.ok(changes.some((message) => message.controls));
    assert.ok(changes.some((message) => message.hudOps));
  });

  it('refuses a change before any whole frame', () => {
    assert.throws(() => new FrameState().take(recording.fast[1]), /before any whole frame/);
  });
});
