// The arms' keys come from one file: the manual's table is the page's.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { keysMarkdown } from '../keys_help.js';

const here = new URL('.', import.meta.url);
const keys = JSON.parse(fs.readFileSync(new URL('../arm_keys.json', here), 'utf8'));
const manual = fs.readFileSync(new URL('../../../docs/manual.md', here), 'utf8');

it('the manual\'s table of keys is the one the page shows', () => {
  const table = keysMarkdown(keys);
  assert.ok(manual.includes(`\n${table}\n\n`),
    `docs/manual.md's table of keys differs from console/web/arm_keys.json, which gives:\n${table}`);
});

it('every dialog button named for a key is in the arm\'s dialog and every key it names is in the table', () => {
  const dialogIds = fs.readFileSync(new URL('../../../framework/control_dialog_resource.h', here), 'utf8');
  const keyColumn = keys.rows.map(([names]) => names).join(' ');
  for (const [vesselClass, buttons] of Object.entries(keys.buttons)) {
    for (const [control, key] of Object.entries(buttons)) {
      assert.match(dialogIds, new RegExp(`#define ${control} `), `${vesselClass} ${control}`);
      const bare = key.replace(/^Ctrl \+ /, '');
      assert.ok(keyColumn.includes(key) || /^[1-7]$/.test(bare), `${vesselClass} ${control}: ${key}`);
    }
  }
});
