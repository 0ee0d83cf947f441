// The station's monitors: a main view and up to three insets, each a 3-D
// view of the scene through its own camera: the focus arm's camera as its
// module sets it (named as the module names it), the operator's external
// orbit camera, or a fixed view from the station. The page opens on the
// external view framing the focus arm and what it can reach, with the arm's
// camera in an inset; any inset can be swapped with the main view.
//
// The simulator's F1 switches its own view between the arm's camera and
// the external view: the main view follows each switch.
import * as THREE from './three.module.js';
import { OrbitCamera } from './orbit_camera.js';

// The simulator's internal view is 40 degrees from top to bottom.
const armFieldOfView = 40;
const externalFieldOfView = 50;
// What the framing adds about the arm as posed: it reaches about its length
// beyond where it stands.
const reachMargin = 1.6;
const mostInsets = 3;
const insetShare = 0.27; // of the stage's width
const insetGap = 8; // CSS pixels

const sourceNames = { arm: 'Arm camera', external: 'External', station: 'Station' };

function label(source, armCameraName) {
  if (source === 'arm') return armCameraName ? `Arm: ${armCameraName}` : sourceNames.arm;
  return sourceNames[source];
}

export class ViewSet {
  // `stage` holds the canvas; `scene` is the SceneView that draws it.
  constructor(stage, scene) {
    this.stage = stage;
    this.scene = scene;
    this.main = 'external';
    this.insets = ['arm'];
    this.cameras = {
      arm: new THREE.PerspectiveCamera(armFieldOfView, 1, 0.05, 5000),
      external: new THREE.PerspectiveCamera(externalFieldOfView, 1, 0.05, 5000),
      station: new THREE.PerspectiveCamera(externalFieldOfView, 1, 0.05, 5000),
    };
    this.changed = true;
    const canvas = scene.renderer.domElement;
    this.orbit = new OrbitCamera(canvas, () => { this.changed = true; },
      () => this.main === 'external');
    new ResizeObserver(() => { this.changed = true; }).observe(canvas);
    this.framedFocus = null; // the focus vessel the views were framed on
    this.internal = null; // the simulation's view at the latest frame
    this.armCameraName = '';
    this.mainLabel = document.createElement('div');
    this.mainLabel.className = 'view-label main-label';
    this.addButton = document.createElement('button');
    this.addButton.type = 'button';
    this.addButton.textContent = '+ view';
    this.addButton.title = 'Add an inset view (up to three)';
    this.addButton.addEventListener('click', () => this.addInset());
    this.mainName = document.createElement('span');
    this.mainLabel.append(this.mainName, this.addButton);
    stage.append(this.mainLabel);
    this.frames = []; // the insets' frames on the page, in order
    this.layout();
  }

  // Takes a frame: the vessels' poses, the arm's camera and its name, and
  // the simulation's view.
  setFrame(frame) {
    this.scene.setFrame(frame);
    if (frame.focus !== this.framedFocus) this.frameFocus(frame.focus);
    const internal = Boolean(frame.camera?.internal);
    if (this.internal !== null && internal !== this.internal) this.show(internal ? 'arm' : 'external');
    this.internal = internal;
    const name = frame.camera?.name ?? '';
    if (name !== this.armCameraName) {
      this.armCameraName = name;
      this.updateLabels();
    }
    this.changed = true;
  }

  // Frames the external and the station view on the focus vessel.
  frameFocus(focus) {
    const sphere = this.scene.vesselSphere(focus);
    if (!sphere) return;
    this.framedFocus = focus;
    sphere.radius *= reachMargin;
    this.orbit.frame(sphere, externalFieldOfView, this.stage.clientWidth / Math.max(this.stage.clientHeight, 1));
    // The station's camera stands fixed on the other side, above.
    const station = this.cameras.station;
    station.position.copy(sphere.center).add(new THREE.Vector3(0.55, 0.6, 0.6).multiplyScalar(sphere.radius * 1.7));
    station.up.set(0, 1, 0);
    station.lookAt(sphere.center);
  }

  // Brings `source` to the main view, swapping it with the inset that shows
  // it, if one does.
  show(source) {
    if (source === this.main) return;
    const slot = this.insets.indexOf(source);
    if (slot >= 0) this.insets[slot] = this.main;
    this.main = source;
    this.layout();
  }

  swapWithMain(slot) {
    [this.insets[slot], this.main] = [this.main, this.insets[slot]];
    this.layout();
  }

  pick(slot, source) {
    if (source) this.insets[slot] = source;
    else this.insets.splice(slot, 1);
    this.layout();
  }

  addInset() {
    if (this.insets.length >= mostInsets) return;
    const unshown = Object.keys(sourceNames).find((source) => source !== this.main && !this.insets.includes(source));
    this.insets.push(unshown ?? 'external');
    this.layout();
  }

  // Each inset's rectangle on the stage: stacked up the right side from the
  // bottom, in the stage's proportions.
  insetRect(slot) {
    const width = Math.round(this.stage.clientWidth * insetShare);
    const height = Math.round(width * this.stage.clientHeight / Math.max(this.stage.clientWidth, 1));
    return {
      x: this.stage.clientWidth - width - insetGap,
      y: this.stage.clientHeight - (height + insetGap) * (slot + 1),
      width,
      height,
    };
  }

  mainRect() {
    return { x: 0, y: 0, width: this.stage.clientWidth, height: this.stage.clientHeight };
  }

  // Where the arm's camera is shown, with the HUD over it; null if nowhere.
  armViewRect() {
    if (this.main === 'arm') return this.mainRect();
    const slot = this.insets.indexOf('arm');
    return slot >= 0 ? this.insetRect(slot) : null;
  }

  // The insets' frames: a picker of the source, the name of the camera, and
  // a button that swaps the inset with the main view.
  layout() {
    for (const frame of this.frames) frame.remove();
    this.frames = this.insets.map((source, slot) => this.insetFrame(source, slot));
    this.stage.append(...this.frames);
    this.addButton.hidden = this.insets.length >= mostInsets;
    this.updateLabels();
    this.changed = true;
  }

  insetFrame(source, slot) {
    const frame = document.createElement('div');
    frame.className = 'view-frame';
    frame.dataset.source = source;
    const picker = document.createElement('select');
    picker.title = 'What this view shows';
    for (const [value, name] of [...Object.entries(sourceNames), ['', 'Close']]) {
      const option = new Option(name, value, false, value === source);
      picker.add(option);
    }
    picker.addEventListener('change', () => this.pick(slot, picker.value));
    const swap = document.createElement('button');
    swap.type = 'button';
    swap.className = 'swap';
    swap.textContent = '⇱ main';
    swap.title = 'Swap this view with the main view';
    swap.addEventListener('click', () => this.swapWithMain(slot));
    const name = document.createElement('span');
    name.className = 'view-label';
    frame.append(name, picker, swap);
    return frame;
  }

  updateLabels() {
    this.mainName.textContent = label(this.main, this.armCameraName);
    this.frames.forEach((frame, slot) => {
      frame.querySelector('.view-label').textContent = label(this.insets[slot], this.armCameraName);
    });
  }

  placeFrames() {
    this.frames.forEach((frame, slot) => {
      const rect = this.insetRect(slot);
      Object.assign(frame.style, { left: `${rect.x}px`, top: `${rect.y}px`, width: `${rect.width}px`,
        height: `${rect.height}px` });
    });
  }

  // Places a source's camera for this drawing; false if it has none yet.
  placeCamera(source) {
    const camera = this.cameras[source];
    if (source === 'arm') return this.scene.lookThroughArmCamera(camera);
    if (source === 'external') this.orbit.place(camera);
    return true;
  }

  // Draws a view, or clears its rectangle when its camera is not known yet.
  drawView(source, rect) {
    if (this.placeCamera(source)) this.scene.renderView(this.cameras[source], rect);
  }

  // Draws every view if anything in them has changed; returns whether it did.
  render() {
    if (!this.changed) return false;
    this.changed = false;
    this.scene.fitCanvas();
    this.placeFrames();
    this.drawView(this.main, this.mainRect());
    this.insets.forEach((source, slot) => this.drawView(source, this.insetRect(slot)));
    return true;
  }
}
