// The clearance: a setting in the side panel (on or off, the limit in
// metres), the frame's smallest clearance and its pair, and the two nearest
// parts coloured in the scene while they are under the limit.
const nearColour = 0xff6020;

export class ClearancePanel {
  // `scene` holds the vessels' meshes; `redraw` says the views must be drawn again.
  constructor(panel, scene, redraw, send) {
    this.scene = scene;
    this.redraw = redraw;
    this.coloured = []; // [mesh object, its own emissive colour]
    const box = document.createElement('div');
    box.id = 'clearance';
    box.innerHTML =
      '<label><input type="checkbox" id="clearance-on"> Clearance</label> ' +
      '<label>limit <input type="number" id="clearance-limit" min="0" max="100" step="0.05" value="0.5" ' +
      'style="width: 5em"> m</label><div id="clearance-figure"></div>';
    panel.appendChild(box);
    this.on = box.querySelector('#clearance-on');
    this.limit = box.querySelector('#clearance-limit');
    this.figure = box.querySelector('#clearance-figure');
    const sendSetting = () => send({ type: 'clearance', on: this.on.checked, limit: Number(this.limit.value) });
    this.on.addEventListener('change', sendSetting);
    this.limit.addEventListener('change', sendSetting);
  }

  // Shows a frame message's clearance field.
  show(clearance) {
    this.uncolour();
    if (!clearance) {
      this.figure.textContent = '';
      return;
    }
    if (clearance.distance === null) {
      this.figure.textContent = 'no arm in the scene';
      return;
    }
    const [first, second] = clearance.parts;
    this.figure.textContent = `${clearance.distance.toFixed(3)} m: ${first.name} and ${second.name}`;
    this.figure.style.color = clearance.near ? '#ff6020' : '';
    if (clearance.near) for (const part of clearance.parts) this.colour(part);
  }

  colour(part) {
    const vessel = this.scene.vessels.get(part.vessel);
    if (!vessel) return;
    for (const [mesh, group] of part.groups) {
      const object = vessel.groups.get(`${mesh}/${group}`);
      if (!object) continue;
      this.coloured.push([object, object.material.emissive.getHex()]);
      object.material.emissive.setHex(nearColour);
    }
    this.redraw();
  }

  uncolour() {
    for (const [object, own] of this.coloured) object.material.emissive.setHex(own);
    if (this.coloured.length) this.redraw();
    this.coloured = [];
  }
}
