// The operator's own camera about a point of the scene: drags on the view
// turn it, the wheel moves it nearer or farther. It starts framing a sphere
// (the focus arm and what it can reach) from above and to the side.
import * as THREE from './three.module.js';

export class OrbitCamera {
  // moved() is called whenever the operator moves the camera; `accepts(event)`
  // says whether a pointer event on the element is meant for it.
  constructor(element, moved, accepts) {
    this.azimuth = -0.8;
    this.elevation = 0.35;
    this.distance = 60;
    this.target = new THREE.Vector3();
    element.addEventListener('pointerdown', (event) => {
      if (!accepts(event)) return;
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
      if (!accepts(event)) return;
      event.preventDefault();
      this.distance = THREE.MathUtils.clamp(this.distance * Math.exp(event.deltaY * 0.001), 1, 2000);
      moved();
    }, { passive: false });
  }

  // Looks at the sphere's centre from where the whole sphere fills a view
  // of that vertical field (degrees) and aspect.
  frame(sphere, fieldOfView, aspect) {
    this.target.copy(sphere.center);
    const halfAngle = THREE.MathUtils.degToRad(fieldOfView) / 2;
    const narrower = Math.min(Math.tan(halfAngle), Math.tan(halfAngle) * aspect);
    this.distance = sphere.radius / Math.sin(Math.atan(narrower));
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
