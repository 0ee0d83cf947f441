// The simulator's input box as a modal prompt: the answer is typed back to
// the simulation, Escape or Cancel closes it unanswered.

export class InputBoxPrompt {
  constructor(host, send) {
    this.send = send;
    this.shown = null; // the box on screen, as the frame gave it
    this.overlay = document.createElement('div');
    this.overlay.className = 'input-box-overlay';
    this.overlay.hidden = true;
    this.form = document.createElement('form');
    this.form.className = 'input-box';
    const label = document.createElement('label');
    this.title = document.createElement('span');
    this.field = document.createElement('input');
    this.field.type = 'text';
    this.field.spellcheck = false;
    const buttons = document.createElement('div');
    buttons.className = 'input-box-buttons';
    this.ok = document.createElement('button');
    this.ok.type = 'submit';
    this.ok.textContent = 'OK';
    this.cancel = document.createElement('button');
    this.cancel.type = 'button';
    this.cancel.textContent = 'Cancel';
    buttons.append(this.ok, this.cancel);
    label.append(this.title, this.field);
    this.form.append(label, buttons);
    this.overlay.append(this.form);
    host.append(this.overlay);
    this.form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.send({ type: 'type', text: this.field.value });
    });
    this.cancel.addEventListener('click', () => this.send({ type: 'cancel' }));
    this.field.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.send({ type: 'cancel' });
    });
    this.enabled = true;
  }

  setEnabled(enabled) {
    this.enabled = enabled;
    for (const element of [this.field, this.ok, this.cancel]) element.disabled = !enabled;
  }

  // Shows the frame's box (a new one starts from its initial text), or none.
  show(box) {
    const same = box && this.shown && box.title === this.shown.title && box.initial === this.shown.initial;
    this.shown = box;
    this.overlay.hidden = !box;
    if (!box || same) return;
    this.title.textContent = box.title;
    this.field.value = box.initial;
    if (this.enabled) {
      this.field.focus();
      this.field.select();
    }
  }
}
