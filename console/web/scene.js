// The scene in 3-D: every vessel's meshes, lit in their materials' colours,
// posed by each frame's vessel placements and animation motions, drawn
// through any camera into any part of the canvas (views.js chooses them).
//
// The host's frame is left-handed (x right, y up, z forward) and three.js's
// right-handed: negating z maps one onto the other. A mirror turns a face's
// clockwise corners counter-clockwise, so the host's front faces (corners
// clockwise) are three.js's front faces (corners counter-clockwise) as they
// come.
import * as THREE from './three.module.js';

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

// One renderer draws every view, each into its rectangle of the one canvas
// (CSS pixels from the canvas's top left corner).
export class SceneView {
  constructor(canvas) {
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: true });
    this.renderer.setPixelRatio(window.devicePixelRatio);
    this.renderer.setScissorTest(true);
    this.renderer.autoClear = false;
    this.scene = new THREE.Scene();
    this.background = new THREE.Color(0x05070c);
    this.scene.add(new THREE.AmbientLight(0xffffff, 0.35));
    const sun = new THREE.DirectionalLight(0xffffff, 2.2);
    sun.position.set(0.6, 1, 0.45);
    this.scene.add(sun);
    this.vessels = new Map(); // name -> { root, groups: Map("mesh/group" -> Mesh) }
    this.classes = new Map(); // name -> vessel class
    // The focus vessel's camera as its module set it, from the latest frame.
    this.armCamera = null;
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
    this.classes.clear();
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
      this.classes.set(vessel.name, vessel.class);
    }
  }

  // Poses the vessels and takes the focus vessel's camera of a frame message.
  setFrame(frame) {
    for (const placed of frame.vessels) {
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
    this.armCamera = frame.camera?.position ? frame.camera : null;
    this.scene.updateMatrixWorld();
  }

  // The sphere about a vessel as posed, or null for a vessel not in the scene.
  vesselSphere(name) {
    const vessel = this.vessels.get(name);
    if (!vessel) return null;
    return new THREE.Box3().setFromObject(vessel.root).getBoundingSphere(new THREE.Sphere());
  }

  // Places `camera` at the focus vessel's camera; false if there is none.
  lookThroughArmCamera(camera) {
    if (!this.armCamera) return false;
    camera.position.copy(fromHost(this.armCamera.position));
    camera.up.copy(fromHost(this.armCamera.up));
    camera.lookAt(camera.position.clone().add(fromHost(this.armCamera.direction)));
    return true;
  }

  // Matches the canvas's drawing buffer to its size on the page.
  fitCanvas() {
    const canvas = this.renderer.domElement;
    const ratio = this.renderer.getPixelRatio();
    if (canvas.width !== Math.floor(canvas.clientWidth * ratio) ||
        canvas.height !== Math.floor(canvas.clientHeight * ratio))
      this.renderer.setSize(canvas.clientWidth, canvas.clientHeight, false);
  }

  // Draws the scene through `camera` into `rect` of the canvas.
  renderView(camera, rect) {
    const bottom = this.renderer.domElement.clientHeight - rect.y - rect.height;
    this.renderer.setViewport(rect.x, bottom, rect.width, rect.height);
    this.renderer.setScissor(rect.x, bottom, rect.width, rect.height);
    this.renderer.setClearColor(this.background);
    this.renderer.clear();
    camera.aspect = rect.width / Math.max(rect.height, 1);
    camera.updateProjectionMatrix();
    this.renderer.render(this.scene, camera);
  }
}
