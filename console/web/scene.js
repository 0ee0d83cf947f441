// The scene in 3-D: every vessel's meshes, lit in their materials' colours,
// posed by each frame's vessel placements and animation motions, seen by an
// orbit camera the operator flies or by the focus vessel's own camera.
//
// The host's frame is left-handed (x right, y up, z forward) and three.js's
// right-handed: negating z maps one onto the other. A mirror turns a face's
// clockwise corners counter-clockwise, so the host's front faces (corners
// clockwise) are three.js's front faces (corners counter-clockwise) as they
// come.
import * as THREE from './three.module.js';

// The simulator's internal view is 40 degrees from top to bottom.
const internalFieldOfView = 40;
const externalFieldOfView = 50;

// A host point or direction in three.js's frame.
function fromHost([x, y, z]) {
  return new THREE.Vector3(x, y, -z);
}

// The mirrored placement S·(M, t)·S of a host placement given as a row-major
// 3×3 matrix and a translation, S negating z.
function placementFromHost(m, [tx, ty, tz]) {
  return new THREE.Matrix4().set(
    m[0], m[1], -m[2], tx,
    m[3], m[4], -m[5], ty,
    -m[6], -m[7], m[8], -tz,
    0, 0, 0, 1);
}

function mirroredArray(values) {
  const out = new Float32Array(values);
  for (let i = 2; i < out.length; i += 3) out[i] = -out[i];
  return out;
}

function groupMesh(group) {
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(mirroredArray(group.positions), 3));
  if (group.normals.length === group.positions.length)
    geometry.setAttribute('normal', new THREE.BufferAttribute(mirroredArray(group.normals), 3));
  else
    geometry.computeVertexNormals();
  geometry.setIndex(group.indices);
  const [r, g, b, a] = group.diffuse;
  const [er, eg, eb] = group.emissive;
  const material = new THREE.MeshLambertMaterial({
    color: new THREE.Color(r, g, b),
    emissive: new THREE.Color(er, eg, eb),
    transparent: a < 1,
    opacity: a,
  });
  const mesh = new THREE.Mesh(geometry, material);
  mesh.matrixAutoUpdate = false;
  return mesh;
}

// Drags orbit the camera about the point it looks at (the vessels' mean
// position), the wheel moves it nearer or farther.
class OrbitCamera {
  // moved() is called whenever the operator moves the camera.
  constructor(element, moved) {
    this.azimuth = -0.8;
    this.elevation = 0.35;
    this.distance = 60;
    this.target = new THREE.Vector3();
    element.addEventListener('pointerdown', (event) => {
      element.setPointerCapture(event.pointerId);
      this.drag = { x: event.clientX, y: event.clientY };
    });
    element.addEventListener('pointermove', (event) => {
      if (!this.drag) return;
      this.azimuth -= (event.clientX - this.drag.x) * 0.01;
      this.elevation = THREE.MathUtils.clamp(this.elevation + (event.clientY - this.drag.y) * 0.01, -1.5, 1.5);
      this.drag = { x: event.clientX, y: event.clientY };
      moved();
    });
    const endDrag = () => { this.drag = null; };
    element.addEventListener('pointerup', endDrag);
    element.addEventListener('pointercancel', endDrag);
    element.addEventListener('wheel', (event) => {
      event.preventDefault();
      this.distance = THREE.MathUtils.clamp(this.distance * Math.exp(event.deltaY * 0.001), 1, 2000);
      moved();
    }, { passive: false });
  }

  place(camera) {
    const flat = Math.cos(this.elevation) * this.distance;
    camera.position.set(
      this.target.x + flat * Math.sin(this.azimuth),
      this.target.y + Math.sin(this.elevation) * this.distance,
      this.target.z + flat * Math.cos(this.azimuth));
    camera.up.set(0, 1, 0);
    camera.lookAt(this.target);
  }
}

export class SceneView {
  constructor(canvas) {
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: true });
    this.renderer.setPixelRatio(window.devicePixelRatio);
    this.scene = new THREE.Scene();
    this.scene.background = new THREE.Color(0x05070c);
    this.scene.add(new THREE.AmbientLight(0xffffff, 0.35));
    const sun = new THREE.DirectionalLight(0xffffff, 2.2);
    sun.position.set(0.6, 1, 0.45);
    this.scene.add(sun);
    this.camera = new THREE.PerspectiveCamera(externalFieldOfView, 1, 0.05, 5000);
    // Drawing costs the machine that may run the simulation too: the view is
    // drawn again only when something in it has changed.
    this.changed = true;
    this.orbit = new OrbitCamera(canvas, () => { this.changed = true; });
    new ResizeObserver(() => { this.changed = true; }).observe(canvas);
    this.vessels = new Map(); // name -> { root, groups: Map("mesh/group" -> Mesh) }
    this.internal = null;
    this.sceneCentre = new THREE.Vector3();
    // The operator may look from the orbit camera while the simulation's
    // view is internal: a choice of this page alone.
    this.orbitWhileInternal = false;
  }

  lookFromOrbitWhileInternal(chosen) {
    this.orbitWhileInternal = chosen;
    this.changed = true;
  }

  // Builds the vessels of a scene message, replacing the previous ones.
  setScene(vessels) {
    for (const { root } of this.vessels.values()) {
      this.scene.remove(root);
      root.traverse((object) => {
        if (object.isMesh) {
          object.geometry.dispose();
          object.material.dispose();
        }
      });
    }
    this.vessels.clear();
    for (const vessel of vessels) {
      const root = new THREE.Group();
      root.matrixAutoUpdate = false;
      root.name = vessel.name;
      const groups = new Map();
      for (const mesh of vessel.meshes) {
        for (const [index, group] of mesh.groups.entries()) {
          const object = groupMesh(group);
          groups.set(`${mesh.mesh}/${group.group ?? index}`, object);
          root.add(object);
        }
      }
      this.scene.add(root);
      this.vessels.set(vessel.name, { root, groups });
    }
    this.changed = true;
  }

  // Poses the vessels and takes the camera of a frame message.
  setFrame(frame) {
    this.sceneCentre.set(0, 0, 0);
    for (const placed of frame.vessels) {
      this.sceneCentre.add(fromHost(placed.position));
      const vessel = this.vessels.get(placed.name);
      if (!vessel) continue;
      vessel.root.matrix.copy(placementFromHost(placed.rotation, placed.position));
      vessel.root.matrixWorldNeedsUpdate = true;
      for (const mesh of vessel.groups.values()) mesh.matrix.identity();
      for (const [mesh, group, motion] of placed.groups) {
        const object = vessel.groups.get(`${mesh}/${group}`);
        if (object) object.matrix.copy(placementFromHost(motion.slice(0, 9), motion.slice(9, 12)));
      }
    }
    this.sceneCentre.divideScalar(Math.max(frame.vessels.length, 1));
    this.internal = frame.camera && frame.camera.internal ? frame.camera : null;
    this.changed = true;
  }

  // Draws the view if anything in it has changed; returns whether it did.
  render() {
    if (!this.changed) return false;
    this.changed = false;
    const canvas = this.renderer.domElement;
    const width = canvas.clientWidth;
    const height = canvas.clientHeight;
    if (canvas.width !== Math.floor(width * this.renderer.getPixelRatio()) ||
        canvas.height !== Math.floor(height * this.renderer.getPixelRatio()))
      this.renderer.setSize(width, height, false);
    this.camera.aspect = width / Math.max(height, 1);
    if (this.internal && !this.orbitWhileInternal) {
      this.camera.fov = internalFieldOfView;
      this.camera.position.copy(fromHost(this.internal.position));
      this.camera.up.copy(fromHost(this.internal.up));
      this.camera.lookAt(this.camera.position.clone().add(fromHost(this.internal.direction)));
    } else {
      this.camera.fov = externalFieldOfView;
      this.orbit.target.copy(this.sceneCentre);
      this.orbit.place(this.camera);
    }
    this.camera.updateProjectionMatrix();
    this.renderer.render(this.scene, this.camera);
    return true;
  }
}
