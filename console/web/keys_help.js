// The arms' keys at a glance: `?` shows the table of keys over the view, and
// the dialog's buttons name their key where they have one. The table is
// arm_keys.json, the one source of the operator's manual's table of keys
// (docs/manual.md; the test keys_help.test.mjs holds the two together).

// The manual's Markdown table of the keys.
export function keysMarkdown(keys) {
  const line = (cells) => `| ${cells.join(' | ')} |`;
  const rule = `|${keys.columns.map(() => '---').join('|')}|`;
  return [line(keys.columns), rule, ...keys.rows.map(line)].join('\n');
}

export async function loadKeys() {
  const response = await fetch('arm_keys.json');
  return response.json();
}

// The `?` key's panel. `?` is no key of the simulator's (the page forwards
// physical keys, and Shift + / is the keypad's / only on the keypad), so it
// stays the page's.
export class KeysHelp {
  constructor(host, keys) {
    this.panel = document.createElement('div');
    this.panel.className = 'keys-help';
    this.panel.hidden = true;
    const title = document.createElement('h2');
    title.textContent = 'The arms\' keys (? or Escape closes)';
    const table = document.createElement('table');
    table.append(row('th', keys.columns), ...keys.rows.map((cells) => row('td', cells)));
    this.panel.append(title, table);
    host.append(this.panel);
    window.addEventListener('keydown', (event) => {
      if (event.target instanceof HTMLInputElement) return;
      if (event.key === '?') this.toggle();
      else if (event.key === 'Escape' && !this.panel.hidden) this.toggle();
    });
  }

  toggle() {
    this.panel.hidden = !this.panel.hidden;
  }
}

function row(kind, cells) {
  const tr = document.createElement('tr');
  for (const text of cells) {
    const cell = document.createElement(kind);
    cell.textContent = text;
    tr.append(cell);
  }
  return tr;
}
