// The focus vessel's control dialog, docked beside the view (the start, so
// that it covers none of it) or floating over it where the operator drags
// it; its caption says which, and its button switches. Its layout comes in
// dialog units, which the simulator's dialog font (8 points) makes 1.5
// pixels across and 1.625 down. Push buttons act while held where the module
// says so: pointer down holds, pointer up or leaving lets go; a click is sent
// for every push button, as the simulator's dialog sends its command. A
// button that has a key names it in its corner; a label wider than its
// button is set smaller until it fits.

const unitWidth = 1.5;
const unitHeight = 1.625;
// The caption's close button, as the simulator's dialogs have it.
const closeControl = 2;

const smallestLabelSize = 8; // CSS pixels

function px(value) {
  return `${Math.round(value)}px`;
}

// Sets the label's font smaller until it fits its button on one line.
function fitLabel(button, text) {
  text.style.fontSize = '';
  let size = parseFloat(getComputedStyle(text).fontSize);
  while (size > smallestLabelSize && text.scrollWidth > button.clientWidth - 2) {
    size -= 0.5;
    text.style.fontSize = `${size}px`;
  }
}

export class DialogPanel {
  // send(message) sends a page message; the panel floats in `stage` or docks
  // in `dock`.
  constructor(stage, dock, send) {
    this.send = send;
    this.stage = stage;
    this.dock = dock;
    this.buttonKeys = {}; // control name -> key, for the focus vessel's class
    this.held = new Set();
    this.panel = document.createElement('div');
    this.panel.className = 'dialog';
    this.panel.hidden = true;
    this.caption = document.createElement('div');
    this.caption.className = 'dialog-caption';
    this.titleText = document.createElement('span');
    this.placeNote = document.createElement('span');
    this.placeNote.className = 'dialog-place';
    this.placeButton = document.createElement('button');
    this.placeButton.className = 'dialog-dock';
    this.placeButton.type = 'button';
    this.placeButton.addEventListener('click', () => this.setDocked(!this.docked));
    this.close = document.createElement('button');
    this.close.className = 'dialog-close';
    this.close.textContent = '×';
    this.close.title = 'Close the dialog';
    this.close.addEventListener('click', () => this.send({ type: 'click', control: closeControl }));
    this.caption.append(this.titleText, this.placeNote, this.placeButton, this.close);
    this.body = document.createElement('div');
    this.body.className = 'dialog-body';
    this.panel.append(this.caption, this.body);
    this.controls = []; // the controls' elements, in the dialog's order (groups may share an id)
    this.layoutKey = '';
    this.enabled = true;
    this.makeDraggable();
    this.setDocked(true);
  }

  setDocked(docked) {
    this.docked = docked;
    this.panel.classList.toggle('docked', docked);
    (docked ? this.dock : this.stage).append(this.panel);
    this.dock.hidden = !docked || this.panel.hidden;
    this.placeNote.textContent = docked ? 'docked' : 'floating: drag to move';
    this.placeButton.textContent = docked ? 'Float' : 'Dock';
    this.placeButton.title = docked ? 'Float the dialog over the view' : 'Dock the dialog beside the view';
  }

  // The keys of the focus vessel's buttons, by control name.
  setButtonKeys(keys) {
    if (keys === this.buttonKeys) return;
    this.buttonKeys = keys ?? {};
    this.layoutKey = '';
  }

  makeDraggable() {
    let grab = null;
    this.caption.addEventListener('pointerdown', (event) => {
      if (this.docked || (event.target !== this.caption && event.target !== this.titleText)) return;
      this.caption.setPointerCapture(event.pointerId);
      grab = { x: event.clientX - this.panel.offsetLeft, y: event.clientY - this.panel.offsetTop };
    });
    this.caption.addEventListener('pointermove', (event) => {
      if (!grab) return;
      this.panel.style.left = px(event.clientX - grab.x);
      this.panel.style.top = px(event.clientY - grab.y);
    });
    this.caption.addEventListener('pointerup', () => { grab = null; });
  }

  // Whether this page's inputs count (a watcher's do not).
  setEnabled(enabled) {
    this.enabled = enabled;
    this.close.disabled = !enabled;
    if (!enabled) this.releaseAll();
  }

  // Shows the frame's dialog, or hides the panel when there is none. The
  // controls are built anew only when the dialog's layout changes, so that a
  // button under the pointer stays the same element while it is held.
  show(dialog) {
    this.panel.hidden = !dialog;
    this.dock.hidden = !this.docked || !dialog;
    if (!dialog) {
      this.releaseAll();
      this.layoutKey = '';
      return;
    }
    const layoutKey = JSON.stringify([dialog.title, dialog.width, dialog.height,
      dialog.controls.map((c) => [c.id, c.kind, c.x, c.y, c.width, c.height])]);
    if (layoutKey !== this.layoutKey) this.build(dialog, layoutKey);
    for (const [index, control] of dialog.controls.entries()) {
      const element = this.controls[index];
      if (control.kind === 'button') {
        element.disabled = !this.enabled || !control.enabled;
        // A disabled button gets no pointer-up: let go of it now.
        if (element.disabled) this.release(control.id);
        element.classList.toggle('held', control.held);
      }
      if (control.kind === 'bitmap') continue;
      const text = element.querySelector('.text');
      if (text.textContent === control.text) continue;
      text.textContent = control.text;
      if (control.kind === 'button') fitLabel(element, text);
    }
  }

  build(dialog, layoutKey) {
    this.releaseAll();
    this.layoutKey = layoutKey;
    this.titleText.textContent = dialog.title;
    this.body.replaceChildren();
    this.controls = [];
    this.body.style.width = px(dialog.width * unitWidth);
    this.body.style.height = px(dialog.height * unitHeight);
    for (const control of dialog.controls) {
      const element = this.controlElement(control);
      element.dataset.control = control.id;
      element.dataset.name = control.name;
      element.style.left = px(control.x * unitWidth);
      element.style.top = px(control.y * unitHeight);
      element.style.width = px(control.width * unitWidth);
      element.style.height = px(control.height * unitHeight);
      this.controls.push(element);
      this.body.append(element);
    }
  }

  controlElement(control) {
    if (control.kind === 'bitmap') {
      const element = document.createElement('div');
      element.className = 'control bitmap';
      return element;
    }
    const text = document.createElement('span');
    text.className = 'text';
    if (control.kind === 'group') {
      const element = document.createElement('div');
      element.className = 'control group';
      element.append(text);
      return element;
    }
    const button = document.createElement('button');
    button.className = 'control button';
    button.append(text);
    const key = this.buttonKeys[control.name];
    if (key) {
      const badge = document.createElement('span');
      badge.className = 'key';
      badge.textContent = key.replace(' + ', '+');
      button.append(badge);
      button.title = `Key: ${key}`;
    }
    const id = control.id;
    button.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || button.disabled) return;
      this.held.add(id);
      this.send({ type: 'button', control: id, down: true });
    });
    const letGo = () => this.release(id);
    button.addEventListener('pointerup', letGo);
    button.addEventListener('pointerleave', letGo);
    button.addEventListener('pointercancel', letGo);
    button.addEventListener('click', () => this.send({ type: 'click', control: id }));
    return button;
  }

  release(id) {
    if (!this.held.delete(id)) return;
    this.send({ type: 'button', control: id, down: false });
  }

  // Lets go of every button this page holds.
  releaseAll() {
    for (const id of [...this.held]) this.release(id);
  }
}
