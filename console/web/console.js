// The live console: connects to armsim serve's WebSocket, shows what each
// frame message carries and sends the operator's input back. Only the
// controlling tab's input is applied; a watcher's controls are off.
//
// window.consoleState exposes what the page has received, and
// window.consoleViews the views, for tests and for a look from the
// browser's developer tools.
import { SceneView } from './scene.js';
import { ViewSet } from './views.js';
import { HudView, hudTexts } from './hud.js';
import { DialogPanel } from './dialog.js';
import { InputBoxPrompt } from './input_box.js';
import { SessionPanel, logLinesKept } from './session_panel.js';
import { forwardKeyboard } from './keyboard.js';
import { FrameState } from './frame_state.js';
import { PlotsPanel } from './plots.js';
import { ClearancePanel } from './clearance.js';
import { KeysHelp, loadKeys } from './keys_help.js';
import { HandControllers } from './gamepad.js';

const state = {
  connected: false,
  role: null,
  hello: null,
  vessels: [], // the scene's vessel names
  frames: 0,
  frame: null,
  hud: [], // the HUD's texts of the latest frame
  errors: [],
  saved: [],
  downloads: [],
  plotted: null, // the plots' latest point: { t, angles }
  renders: 0,
  fps: 0, // views drawn per second, over the last second (the views are drawn when they change)
};
window.consoleState = state;

// The server's cookie carries the access token once the page has been
// opened with it; the address's own token goes along too, for a browser
// that keeps no cookies.
const token = new URLSearchParams(location.search).get('token');
const socketQuery = token ? `?token=${encodeURIComponent(token)}` : '';
const socket = new WebSocket(`${location.protocol === 'https:' ? 'wss' : 'ws'}://${location.host}/ws${socketQuery}`);
const controlling = () => state.role === 'control';
function send(message) {
  if (controlling() && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
}

const stage = document.getElementById('stage');
const scene = new SceneView(document.getElementById('scene'));
const views = new ViewSet(stage, scene);
window.consoleViews = views;
const hud = new HudView(document.getElementById('hud'));
const dialog = new DialogPanel(stage, document.getElementById('dock'), send);
const inputBox = new InputBoxPrompt(document.body, send);
const session = new SessionPanel(send);
const plots = new PlotsPanel(document.getElementById('plots'));
const sendKey = (key, down) => send({ type: 'key', key, down });
const keyboard = forwardKeyboard(sendKey);
// A simulation frame's length in real milliseconds, at the run's time rate.
const frameInterval = () => ((state.hello?.dt ?? 0.02) * 1000) / (state.frame?.rate ?? 1);
const controllers = new HandControllers(document.getElementById('controller'),
  (group, level) => send({ type: 'level', group, level }), sendKey, frameInterval);
let buttonKeys = {};
loadKeys().then((keys) => {
  new KeysHelp(stage, keys);
  buttonKeys = keys.buttons;
});

function setRole(role) {
  if (role !== 'control') {
    keyboard.releaseAll();
    dialog.releaseAll();
  }
  state.role = role;
  const controls = role === 'control';
  dialog.setEnabled(controls);
  inputBox.setEnabled(controls);
  controllers.setEnabled(controls);
  session.setRole(role);
}

// Frames may come faster than the page draws: the state follows each one,
// the view shows the latest once per drawing, with every log line since the
// previous one.
let unshownFrame = null;
let unshownLog = [];
const frames = new FrameState();
let shownFrame = null;

function takeFrame(message) {
  const frame = frames.take(message);
  if (!state.frame) session.showConnected(frame);
  state.frames += 1;
  state.frame = frame;
  state.hud = hudTexts(frame.hud);
  plots.take(frame);
  unshownFrame = frame;
  unshownLog.push(...frame.log);
  if (unshownLog.length > logLinesKept) unshownLog.splice(0, unshownLog.length - logLinesKept);
}

// The server sends the next frames once the page says it drew this one: a
// slow link then shows a view a little late, never one from long ago.
function showLatestFrame() {
  if (!unshownFrame) return;
  views.setFrame(unshownFrame);
  dialog.setButtonKeys(buttonKeys[scene.classes.get(unshownFrame.focus)]);
  dialog.show(unshownFrame.dialog);
  inputBox.show(unshownFrame.inputBox);
  session.showFrame(unshownFrame, unshownLog);
  clearance.show(unshownFrame.clearance);
  send({ type: 'drawn', seq: unshownFrame.seq });
  shownFrame = unshownFrame;
  unshownFrame = null;
  unshownLog = [];
}

const clearance = new ClearancePanel(document.getElementById('session'), scene, () => { views.changed = true; }, send);

const handlers = {
  hello(message) {
    state.hello = message;
    document.title = `${message.scenario} - armsim ${message.version}`;
    setRole(message.role);
  },
  role(message) {
    setRole(message.role);
  },
  scene(message) {
    state.vessels = message.vessels.map((vessel) => vessel.name);
    scene.setScene(message.vessels);
  },
  frame: takeFrame,
  error(message) {
    // A save over an existing scenario waits for the operator's word.
    if (message.exists && window.confirm(`Scenarios/${message.exists}.scn exists. Replace it?`)) {
      send({ type: 'save', name: message.exists, overwrite: true });
      return;
    }
    state.errors.push(message.message);
    session.showNotice(message.message, true);
  },
  saved(message) {
    state.saved.push(message.file);
    session.showNotice(`Saved ${message.file}`, false);
  },
  download(message) {
    state.downloads.push(message.name);
    session.offerDownload(message.name, message.text);
  },
};

socket.addEventListener('open', () => { state.connected = true; });
socket.addEventListener('close', () => {
  state.connected = false;
  setRole(null);
  session.showNotice('The simulation has ended or the connection was lost; reload to reconnect.', true);
});
socket.addEventListener('message', (event) => {
  const message = JSON.parse(event.data);
  handlers[message.type]?.(message);
});

let secondStart = performance.now();
let rendersThisSecond = 0;
function renderLoop(now) {
  controllers.poll(now);
  showLatestFrame();
  plots.draw(now);
  state.plotted = plots.lastPlotted();
  if (views.render()) {
    hud.draw(shownFrame?.hud, views.armViewRect(), views.main === 'arm');
    state.renders += 1;
    rendersThisSecond += 1;
  }
  if (now - secondStart >= 1000) {
    state.fps = (rendersThisSecond * 1000) / (now - secondStart);
    secondStart = now;
    rendersThisSecond = 0;
  }
  requestAnimationFrame(renderLoop);
}
requestAnimationFrame(renderLoop);
