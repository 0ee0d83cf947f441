// The live console in a browser: armsim serve runs the station arm's example
// scenario and headless Chromium (Debian's, driven by playwright-core) is
// its operator. The page opens on an external view of the arm with its LEE
// camera in an inset and the log from its start; keys, dialog buttons and a
// hand controller the test plugs into the page turn joints on the HUD and in
// the plots, the page's frames are rebuilt from each frame's changes, the
// dialog's input boxes set the targets that bring the free LEE to the
// payload, Ctrl+G grapples it, a second tab only watches, and the session's
// recording replays to the same saved scenario, byte for byte.
//
// node --test console.test.mjs, with the environment: ARMSIM (the runner),
// ARM_DATA_ROOT (the build's data root, copied into the scratch folder so
// that saves land there), SCRATCH (a folder of its own), and optionally
// CHROMIUM (default /usr/bin/chromium) and CONSOLE_SCREENSHOT (where the
// console's picture goes; default SCRATCH/console.png).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFile } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { chromium } from 'playwright-core';

const armsim = process.env.ARMSIM;
const scratch = process.env.SCRATCH;
const root = path.join(scratch, 'root');
const recording = path.join(scratch, 'session.txt');
const screenshot = process.env.CONSOLE_SCREENSHOT ?? path.join(scratch, 'console.png');

// The example's joint angles that put the free LEE on the payload's point,
// as the demo script types them.
const payloadAngles = '60.010747 -36.677097 -25.876842 53.822316 -27.945475 -143.322903 60.010747';
const elbowPitch = 3; // SR SY SP EP WP WY WR
const elbowPlusButton = 1021;

let server;
let serverOutput = '';
let browser;
let page;
const pageErrors = [];
// The latest scene message the page received.
const received = {};

async function startServer() {
  server = spawn(armsim, ['serve', 'TavrikStation', '--root', root, '--port', '0', '--record', recording],
    { cwd: scratch, stdio: ['ignore', 'pipe', 'pipe'] });
  server.stdout.on('data', (data) => { serverOutput += data; });
  server.stderr.on('data', (data) => { serverOutput += data; });
  const deadline = Date.now() + 20000;
  for (;;) {
    // The address as printed, with the access token it carries.
    const url = /http:\/\/[0-9.]+:[0-9]+\/\?token=[0-9a-f]+/.exec(serverOutput);
    if (url) return url[0];
    if (server.exitCode !== null || Date.now() > deadline)
      throw new Error(`armsim serve did not start:\n${serverOutput}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Polls `probe` in the page until it returns something truthy.
function pageWaits(probe, arg, timeout = 20000) {
  return page.waitForFunction(probe, arg, { timeout, polling: 50 });
}

// The joint angles on the HUD's line of current angles.
async function currentAngles() {
  const line = await page.evaluate(() => window.consoleState.hud.find((text) => text.endsWith('(current)')));
  return line.trim().split(/\s+/).slice(0, 7).map(Number);
}

// Saves the scenario from the page as NAME; returns the saved file's path.
async function saveFromPage(name) {
  const before = await page.evaluate(() => window.consoleState.saved.length);
  await page.locator('#save-name').fill(name);
  await page.locator('#save').click();
  await pageWaits((count) => window.consoleState.saved.length > count, before);
  return path.join(root, 'Scenarios', `${name}.scn`);
}

// The arm's joint angles (degrees, SR to WR) in a scenario saved from the page.
async function savedAngles(name) {
  const text = fs.readFileSync(await saveFromPage(name), 'utf8');
  const arm = text.slice(text.indexOf('\nArm:Tavrik'));
  return arm.match(/^\s*ARM_STATUS (.*)$/m)[1].trim().split(/\s+/).map((value) => Number(value) + 0);  // no -0
}

// Waits until the HUD's elbow angle is past `angle` in direction `sign`.
function elbowPasses(angle, sign) {
  return pageWaits(([joint, from, direction]) => {
    const line = window.consoleState.hud.find((text) => text.endsWith('(current)'));
    return line && direction * (Number(line.trim().split(/\s+/)[joint]) - from) > 0.5;
  }, [elbowPitch, angle, sign]);
}

// Waits until the HUD's angles have stayed the same for half a second of
// simulation time: the joints have stopped. Returns them.
async function settledAngles() {
  await pageWaits(() => {
    const state = window.consoleState;
    const line = state.hud.find((text) => text.endsWith('(current)'));
    if (line !== window.lastAngles?.line) window.lastAngles = { line, since: state.frame.t };
    return state.frame.t - window.lastAngles.since >= 0.5;
  });
  return currentAngles();
}

async function pressWithControl(code) {
  await page.keyboard.down('ControlLeft');
  await page.keyboard.press(code);
  await page.keyboard.up('ControlLeft');
}

async function answerInputBox(text) {
  const field = page.locator('.input-box input');
  await field.waitFor({ state: 'visible' });
  await field.fill(text);
  await field.press('Enter');
  await page.locator('.input-box-overlay').waitFor({ state: 'hidden' });
}

// The global position of every vertex of a vessel, as the latest scene
// message and the page's frame (rebuilt from the frames' changes) place it:
// global = R·(A·p + t) + position.
function vesselVertices(frame, name) {
  const times = (m, [x, y, z]) => [0, 3, 6].map((row) => m[row] * x + m[row + 1] * y + m[row + 2] * z);
  const plus = (a, b) => a.map((value, i) => value + b[i]);
  const placed = frame.vessels.find((vessel) => vessel.name === name);
  const motions = new Map(placed.groups.map(([mesh, group, motion]) => [`${mesh}/${group}`, motion]));
  const identity = [1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0];
  const vertices = [];
  for (const mesh of received.scene.vessels.find((vessel) => vessel.name === name).meshes) {
    for (const group of mesh.groups) {
      const motion = motions.get(`${mesh.mesh}/${group.group}`) ?? identity;
      for (let i = 0; i < group.positions.length; i += 3) {
        const moved = plus(times(motion, group.positions.slice(i, i + 3)), motion.slice(9));
        vertices.push(plus(times(placed.rotation, moved), placed.position));
      }
    }
  }
  return vertices;
}

function nearestDistance(vertices, point) {
  return Math.min(...vertices.map((v) => Math.hypot(v[0] - point[0], v[1] - point[1], v[2] - point[2])));
}

const dialogButton = (id) => page.locator(`.dialog button[data-control="${id}"]`);

// How many pixels of a view show the vessel NAME: the view drawn with that
// vessel alone and read back from the WebGL canvas, every pixel off the
// background counted. Returns that count and the view's pixels.
function vesselPixels(source, name) {
  return page.evaluate(([source, vesselName]) => {
    const views = window.consoleViews;
    const { scene } = views;
    const rect = source === views.main ? views.mainRect() : views.insetRect(views.insets.indexOf(source));
    for (const [each, { root }] of scene.vessels) root.visible = each === vesselName;
    views.drawView(source, rect);
    const gl = scene.renderer.getContext();
    const ratio = scene.renderer.getPixelRatio();
    const [x, y, width, height] = [rect.x, scene.renderer.domElement.clientHeight - rect.y - rect.height,
      rect.width, rect.height].map((value) => Math.floor(value * ratio));
    const pixels = new Uint8Array(width * height * 4);
    gl.readPixels(x, y, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    for (const { root } of scene.vessels.values()) root.visible = true;
    views.changed = true;
    const background = scene.background.toArray().map((value) => value * 255);
    let shown = 0;
    for (let i = 0; i < pixels.length; i += 4)
      if (Math.abs(pixels[i] - background[0]) + Math.abs(pixels[i + 1] - background[1]) +
          Math.abs(pixels[i + 2] - background[2]) > 30) shown += 1;
    return { shown, of: width * height };
  }, [source, name]);
}

// A hand controller plugged into the page: its sticks and buttons as the
// test sets them (the standard gamepad layout).
async function plugInHandController() {
  await page.evaluate(() => {
    window.testPad = {
      id: 'Test hand controller', index: 0, connected: true, mapping: 'standard', timestamp: 0,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    Object.defineProperty(navigator, 'getGamepads', { value: () => [window.testPad], configurable: true });
  });
}

function setStick(axis, value) {
  return page.evaluate(([index, to]) => { window.testPad.axes[index] = to; }, [axis, value]);
}

// The joint angles as the HUD shows them differ from `from`.
function anglesLeave(from) {
  return pageWaits((start) => {
    const line = window.consoleState.hud.find((text) => text.endsWith('(current)'));
    return line && line.trim().split(/\s+/).slice(0, 7).some((value, joint) => Number(value) !== start[joint]);
  }, from);
}

before(async () => {
  fs.rmSync(scratch, { recursive: true, force: true });
  fs.mkdirSync(scratch, { recursive: true });
  fs.cpSync(process.env.ARM_DATA_ROOT, root, { recursive: true });
  const url = await startServer();
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    // WebGL on the CPU: headless Chromium has no GPU here.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  // One context, one cookie jar: the second tab is opened in it.
  page = await (await browser.newContext({ viewport: { width: 1400, height: 860 } })).newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.on('websocket', (socket) => socket.on('framereceived', ({ payload }) => {
    const message = JSON.parse(payload);
    received[message.type] = message;
  }));
  await page.goto(url);
  await pageWaits(() => window.consoleState.role === 'control' && window.consoleState.frames > 0 &&
    window.consoleState.vessels.length > 0);
});

after(async () => {
  await browser?.close();
  if (server?.exitCode === null) server.kill('SIGKILL');
  assert.deepEqual(pageErrors, [], 'the page raised no error');
});

describe('the live console', { concurrency: false }, () => {
  it('shows the scenario\'s vessels, the HUD and the status line', async () => {
    const state = await page.evaluate(() => window.consoleState);
    assert.equal(state.hello.scenario, 'TavrikStation');
    assert.deepEqual([...state.vessels].sort(), ['Arm', 'Cargo', 'Truss']);
    assert.deepEqual(await currentAngles(), [0, 0, 0, 0, 0, 0, 0]);
    assert.ok(state.hud.includes('LEE1 - BASE'));
  });

  it('opens on an external view that shows the arm, with the LEE camera in an inset', async () => {
    const views = await page.evaluate(() => ({ main: window.consoleViews.main, insets: window.consoleViews.insets }));
    assert.deepEqual(views, { main: 'external', insets: ['arm'] });
    // The arm is slender: a view that frames it and its reach shows it on a
    // few thousand pixels; one that looks past it, on none.
    await pageWaits(() => window.consoleViews.framedFocus === 'Arm');
    const arm = await vesselPixels('external', 'Arm');
    console.log(`# the arm covers ${arm.shown} of the main view's ${arm.of} pixels`);
    assert.ok(arm.shown > arm.of * 0.003, `the arm covers ${arm.shown} of the main view's ${arm.of} pixels`);
    assert.equal(await page.locator('.view-frame[data-source="arm"] .view-label').textContent(), 'Arm: LEE camera');
    // The page's frame, rebuilt from the frame messages' changes.
    const { camera } = await page.evaluate(() => window.consoleState.frame);
    assert.equal(camera.name, 'LEE camera', 'the module names its camera');
    // The inset looks from where the module put its camera (the page mirrors z).
    const [x, y, z] = camera.position;
    const position = await page.evaluate(() => window.consoleViews.cameras.arm.position.toArray());
    assert.ok(Math.hypot(position[0] - x, position[1] - y, position[2] + z) < 0.05, `${position} vs ${[x, y, z]}`);
  });

  it('swaps an inset with the main view, and the main view follows the simulation\'s F1', async () => {
    const shown = () => page.evaluate(() => [window.consoleViews.main, ...window.consoleViews.insets]);
    const internal = (expected) => pageWaits((want) => window.consoleState.frame.camera.internal === want, expected);
    await page.locator('.view-frame[data-source="arm"] .swap').click();
    assert.deepEqual(await shown(), ['arm', 'external']);
    // Over the main view the HUD's text is readable: 15 pixels high at least
    // (the HUD's own scale would make it 13.5 here).
    const textHeight = await page.evaluate(() => new Promise((resolve) => {
      const context = document.getElementById('hud').getContext('2d');
      context.fillText = function measured(...args) {
        delete context.fillText;
        resolve(parseFloat(this.font) * this.getTransform().a / window.devicePixelRatio);
        return this.fillText(...args);
      };
      window.consoleViews.changed = true;
    }));
    assert.ok(textHeight >= 15, `the HUD's text is ${textHeight} pixels high`);
    await page.keyboard.press('F1');
    await internal(false);
    await pageWaits(() => window.consoleViews.main === 'external');
    assert.deepEqual(await shown(), ['external', 'arm']);
    await page.keyboard.press('F1');
    await internal(true);
    await pageWaits(() => window.consoleViews.main === 'arm');
    await page.locator('.view-frame[data-source="external"] .swap').click();
    assert.deepEqual(await shown(), ['external', 'arm']);
  });

  it('shows the log from its start and when it connected, at what simulation time', async () => {
    const first = await page.locator('#log > div').first().textContent();
    assert.match(first, /^000000\.000: /);
    assert.match(await page.locator('#connected').textContent(), /^Connected at .+, t = \d+\.\d\d s$/);
  });

  it('shows the arms\' keys with ? and hides them again', async () => {
    const help = page.locator('.keys-help');
    assert.ok(await help.isHidden());
    await page.keyboard.press('?');
    await help.waitFor({ state: 'visible' });
    assert.ok(await help.locator('td', { hasText: /^Ctrl \+ G$/ }).count() === 1);
    await page.keyboard.press('?');
    await help.waitFor({ state: 'hidden' });
  });

  it('turns a joint while its key is held, stops it when the key is let go, and saves the angle', async () => {
    const [, , , from] = await currentAngles();
    await page.keyboard.down('Digit4');
    await elbowPasses(from, 1);
    await page.keyboard.up('Digit4');
    const angles = await settledAngles();
    assert.ok(angles[elbowPitch] > from);
    assert.deepEqual(angles.filter((_, joint) => joint !== elbowPitch), [0, 0, 0, 0, 0, 0]);
    // The saved scenario holds the angle the HUD shows (to its two decimals).
    const saved = await savedAngles('Turned');
    assert.ok(Math.abs(saved[elbowPitch] - angles[elbowPitch]) <= 0.005,
      `saved ${saved[elbowPitch]}, on the HUD ${angles[elbowPitch]}`);
    assert.deepEqual(saved.filter((_, joint) => joint !== elbowPitch), [0, 0, 0, 0, 0, 0]);
  });

  it('lets go of a held key when the page loses the keyboard', async () => {
    const [, , , from] = await currentAngles();
    await page.keyboard.down('Digit4');
    await elbowPasses(from, 1);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await settledAngles();
    await page.keyboard.up('Digit4');
  });

  it('opens the control dialog with Ctrl+Space and turns a joint while a button is held', async () => {
    await pressWithControl('Space');
    const button = dialogButton(elbowPlusButton);
    await button.waitFor({ state: 'visible' });
    const groups = await page.locator('.dialog .group').allTextContents();
    for (const caption of ['Wrist', 'Elbow', 'Shoulder', 'GRAPPLE', 'Storage', 'Recall', 'Rotation'])
      assert.equal(groups.filter((text) => text === caption).length, 1, caption);
    // Each button that has a key names it, and every label fits its button.
    assert.equal(await dialogButton(1035).locator('.key').textContent(), 'Ctrl+G');
    assert.equal(await dialogButton(elbowPlusButton).locator('.key').textContent(), '4');
    const overflowing = await page.evaluate(() => [...document.querySelectorAll('.dialog button.control')]
      .filter((button) => button.querySelector('.text').scrollWidth > button.clientWidth)
      .map((button) => button.textContent));
    assert.deepEqual(overflowing, []);
    assert.match(await page.locator('.dialog-place').textContent(), /^docked/);
    await page.locator('.dialog-dock').click();
    assert.match(await page.locator('#stage > .dialog .dialog-place').textContent(), /^floating: drag to move/);
    await page.locator('.dialog-dock').click();
    assert.ok(await page.locator('#dock > .dialog').isVisible());
    const [, , , from] = await currentAngles();
    await button.hover();
    await page.mouse.down();
    await elbowPasses(from, 1);
    await pageWaits((id) => window.consoleState.frame.dialog.controls.find((c) => c.id === id).held,
      elbowPlusButton);
    await page.mouse.up();
    await settledAngles();
  });

  it('lets go of a held button when the pointer leaves it', async () => {
    const [, , , from] = await currentAngles();
    await dialogButton(elbowPlusButton).hover();
    await page.mouse.down();
    await elbowPasses(from, 1);
    await page.mouse.move(5, 5);
    await settledAngles();
    await page.mouse.up();
  });

  it('plots the joint angles the HUD shows', async () => {
    const angles = await settledAngles();
    const t = await page.evaluate(() => window.consoleState.frame.t);
    await pageWaits((since) => window.consoleState.plotted?.t >= since, t);
    const plotted = await page.evaluate(() => window.consoleState.plotted.angles);
    assert.equal(plotted.length, angles.length);
    plotted.forEach((angle, joint) => assert.ok(Math.abs(angle - angles[joint]) <= 0.005,
      `joint ${joint + 1}: plotted ${angle}, on the HUD ${angles[joint]}`));
    assert.ok(angles.some((angle) => angle !== 0));
    assert.equal(await page.locator('#plots .uplot').count(), 3);
  });

  it('shows a second tab everything with its controls off', async () => {
    const before = await settledAngles();
    // The address without the token: the cookie the first visit left shows it.
    const watcher = await page.context().newPage();
    await watcher.goto(new URL('/', page.url()).href);
    await watcher.waitForFunction(() => window.consoleState.role === 'watch' && window.consoleState.frames > 0);
    assert.match(await watcher.locator('#role').textContent(), /^Watching/);
    assert.ok(await watcher.locator('#pause').isDisabled());
    assert.ok(await watcher.locator(`.dialog button[data-control="${elbowPlusButton}"]`).isDisabled());
    await watcher.keyboard.down('Digit4');
    await watcher.waitForTimeout(300);
    await watcher.keyboard.up('Digit4');
    await watcher.close();
    assert.deepEqual(await settledAngles(), before);
  });

  it('turns the arm while a hand controller\'s stick is pushed and stops it when the stick is let go', async () => {
    assert.equal(await page.evaluate(() => window.consoleState.frame.attitude), 1,
      'rotational: the rotation stick flies the end effector');
    await plugInHandController();
    await page.locator('#controller .pad-name', { hasText: 'Test hand controller' }).waitFor();
    const before = await settledAngles();
    // Pushed away: pitch down. The arm is nearly straight here, and pitching
    // up leaves the IK without a solution within a second; pitching down
    // holds for over a minute, however slowly this test reacts.
    await setStick(3, -0.8);
    await anglesLeave(before);
    await setStick(3, 0);
    const stopped = await settledAngles();
    assert.notDeepEqual(stopped, before);
    await page.waitForTimeout(300);
    assert.deepEqual(await currentAngles(), stopped, 'no level left standing');
    // A hidden tab lets go at once, whatever the stick says.
    await setStick(3, -0.8);
    await anglesLeave(stopped);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const letGo = await settledAngles();
    await page.evaluate(() => { delete document.hidden; });
    await anglesLeave(letGo);
    // So does a controller lost with its stick pushed.
    await page.evaluate(() => {
      window.testPad.connected = false;
      window.dispatchEvent(new Event('gamepaddisconnected'));
    });
    const lost = await settledAngles();
    await page.waitForTimeout(300);
    assert.deepEqual(await currentAngles(), lost);
    await page.locator('#controller .pad-name', { hasText: 'none' }).waitFor();
  });

  it('refuses a browser that has not been shown the token', async () => {
    const stranger = await browser.newContext(); // a browser of its own: no cookies
    const response = await (await stranger.newPage()).goto(new URL('/', page.url()).href);
    assert.equal(response.status(), 403);
    await stranger.close();
  });

  it('brings the free LEE to the payload through the input boxes and grapples it with Ctrl+G', async () => {
    await page.locator('#rate').selectOption('10');
    for (let press = 0; press < 3; ++press) await dialogButton(1049).click(); // speed 1 -> 2 -> 5 -> 10
    await dialogButton(40008).click(); // ALL
    await answerInputBox(payloadAngles);
    await dialogButton(1068).click(); // Joint Sequence
    await answerInputBox('8');
    await pageWaits(() => {
      const errors = window.consoleState.hud.find((text) => text.endsWith('ERR'));
      return errors && errors.trim().split(/\s+/).slice(0, 7).every((value) => Math.abs(Number(value)) < 0.005);
    }, undefined, 60000);
    await pressWithControl('KeyG');
    await pageWaits(() => window.consoleState.hud.includes('LEE2 - Latched'));
    const grappleButton = await page.evaluate(() =>
      window.consoleState.frame.dialog.controls.find((control) => control.id === 1035).text);
    assert.equal(grappleButton, 'Release');
    await page.locator('#log', { hasText: /Attached Cargo \(point 0\) to Arm/ }).waitFor();
    // The scene the page draws has the arm from its base fixture on the truss
    // to the payload's grapple point.
    const frame = await page.evaluate(() => window.consoleState.frame);
    const arm = vesselVertices(frame, 'Arm');
    const truss = frame.vessels.find((vessel) => vessel.name === 'Truss').position;
    const fromTruss = (offset) => offset.map((value, i) => truss[i] + value);
    assert.ok(nearestDistance(arm, fromTruss([1.655, 1.6, 0])) < 0.3, 'the arm stands on the truss\'s fixture');
    assert.ok(nearestDistance(arm, fromTruss([6, 11.05, 8])) < 0.3, 'the arm reaches the payload');
  });

  it('draws two views at a measurable frame rate and says on the view when the run is not in real time', async () => {
    assert.equal(await page.locator('#run-state').textContent(), 'TIME RATE 10x');
    await page.locator('#rate').selectOption('1');
    await page.locator('#run-state').waitFor({ state: 'hidden' });
    await page.waitForTimeout(2500);
    const fps = await page.evaluate(() => window.consoleState.fps);
    console.log(`# the page drew ${fps.toFixed(1)} frames a second with two views and the plots in headless Chromium`);
    assert.ok(fps > 0);
    await page.getByRole('button', { name: '+ view' }).click();
    assert.deepEqual(await page.evaluate(() => window.consoleViews.insets), ['arm', 'station']);
    await page.waitForTimeout(500);
    await page.screenshot({ path: screenshot });
  });

  it('records the session, which replays to the same saved scenario', async () => {
    await page.locator('#pause').click();
    await pageWaits(() => window.consoleState.frame.paused);
    await page.locator('#run-state', { hasText: 'PAUSED' }).waitFor();
    const { t, dt } = await page.evaluate(() => ({ t: window.consoleState.frame.t, dt: window.consoleState.hello.dt }));
    await page.locator('#save-name').fill('../Live');
    await page.locator('#save').click();
    await pageWaits(() => document.getElementById('notice').textContent.startsWith('A save name is'));
    const live = fs.readFileSync(await saveFromPage('Live'));
    assert.deepEqual(await page.evaluate(() => window.consoleState.errors), []);
    server.kill('SIGINT');
    await once(server, 'exit');
    const replayed = path.join(scratch, 'replayed.scn');
    await promisify(execFile)(armsim, ['run', 'TavrikStation', '--root', root, '--dt', String(dt),
      '--script', recording, '--until', String(t), '--save', replayed], { cwd: scratch });
    assert.match(fs.readFileSync(recording, 'utf8'), / level 4 0\.\d+\n/, 'the hand controller\'s levels are recorded');
    assert.ok(fs.readFileSync(replayed).equals(live), 'the replay saves what the live session saved');
  });
});
