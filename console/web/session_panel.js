// The session's side of the console: the status line, the log from its
// start (its last lines, as many as the server sends on connect), the clock
// (pause, resume, time rate) and saving, the page's role, when it connected,
// and on the view whether the run is paused or at another time rate.

export const logLinesKept = 500;
// Seconds of simulation time the view may trail by before it says so.
const lagShown = 0.1;
// A save's name: what the server takes for Scenarios/NAME.scn.
const saveNamePattern = /^[A-Za-z0-9_-]{1,64}$/;

const roleNotes = {
  control: 'You control the simulation.',
  watch: 'Watching: another tab controls the simulation, so this one\'s controls are off.',
};

function byId(id) {
  return document.getElementById(id);
}

export class SessionPanel {
  constructor(send) {
    this.send = send;
    this.status = byId('status');
    this.clock = byId('clock');
    this.log = byId('log');
    this.notice = byId('notice');
    this.role = byId('role');
    this.connected = byId('connected');
    this.runState = byId('run-state');
    this.pause = byId('pause');
    this.rate = byId('rate');
    this.saveName = byId('save-name');
    this.save = byId('save');
    this.download = byId('download');
    this.pause.addEventListener('click', () => this.send({ type: this.paused ? 'resume' : 'pause' }));
    this.rate.addEventListener('change', () => this.send({ type: 'rate', rate: Number(this.rate.value) }));
    byId('save-form').addEventListener('submit', (event) => {
      event.preventDefault();
      const name = this.saveName.value.trim();
      if (saveNamePattern.test(name)) this.send({ type: 'save', name });
      else this.showNotice('A save name is 1 to 64 letters, digits, - or _', true);
    });
    this.download.addEventListener('click', () => this.send({ type: 'download' }));
    this.paused = false;
  }

  // A watcher sees everything and can change nothing; role null: not connected.
  setRole(role) {
    const controlling = role === 'control';
    this.role.textContent = roleNotes[role] ?? 'Not connected.';
    this.role.classList.toggle('watching', !controlling);
    for (const element of [this.pause, this.rate, this.saveName, this.save, this.download])
      element.disabled = !controlling;
  }

  // When the page joined the run, by the wall clock and the simulation's.
  showConnected(frame) {
    this.connected.textContent = `Connected at ${new Date().toLocaleTimeString()}, t = ${frame.t.toFixed(2)} s`;
  }

  // The frame's clock and status line, and the log's lines since the
  // previous frame shown.
  showFrame(frame, logLines) {
    this.showRunState(frame);
    this.paused = frame.paused;
    this.pause.textContent = frame.paused ? 'Resume' : 'Pause';
    this.clock.textContent = `t = ${frame.t.toFixed(2)} s${frame.paused ? ' (paused)' : ''}, ` +
      `rate ${frame.rate}x, focus ${frame.focus}` +
      (frame.lag >= lagShown ? `; the view trails by ${frame.lag.toFixed(1)} s` : '');
    if (document.activeElement !== this.rate) this.rate.value = String(frame.rate);
    this.status.textContent = frame.status;
    if (logLines.length) this.appendLog(logLines);
  }

  // Said on the view, where the operator looks: a run that stands or runs at
  // another pace than real time.
  showRunState(frame) {
    const states = [];
    if (frame.paused) states.push('PAUSED');
    if (frame.rate !== 1) states.push(`TIME RATE ${frame.rate}x`);
    this.runState.textContent = states.join(' · ');
    this.runState.hidden = states.length === 0;
  }

  appendLog(lines) {
    for (const line of lines) {
      const row = document.createElement('div');
      row.textContent = line;
      this.log.append(row);
    }
    while (this.log.childElementCount > logLinesKept) this.log.firstElementChild.remove();
    this.log.scrollTop = this.log.scrollHeight;
  }

  showNotice(text, isError) {
    this.notice.textContent = text;
    this.notice.classList.toggle('error', isError);
  }

  // Hands the scenario's text to the browser as a file.
  offerDownload(name, text) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = name;
    link.click();
    URL.revokeObjectURL(link.href);
  }
}
