// The whole frame from the server's frame messages: the first a page gets
// is whole, each later one carries what changed since the one before it
// (PROTOCOL.md). The rest of the page reads whole frames only.

const groupKey = (mesh, group) => `${mesh}/${group}`;
const byMeshAndGroup = (a, b) => a[0] - b[0] || a[1] - b[1];

function movedVessel(vessel, change) {
  const moved = { ...vessel };
  if (change.position) moved.position = change.position;
  if (change.rotation) moved.rotation = change.rotation;
  if (change.groups || change.unmoved) {
    const groups = new Map(vessel.groups.map((placed) => [groupKey(placed[0], placed[1]), placed]));
    for (const [mesh, groupsAlike, motion] of change.groups ?? [])
      for (const group of groupsAlike) groups.set(groupKey(mesh, group), [mesh, group, motion]);
    for (const [mesh, group] of change.unmoved ?? []) groups.delete(groupKey(mesh, group));
    moved.groups = [...groups.values()].sort(byMeshAndGroup);
  }
  return moved;
}

function changedHud(hud, changes) {
  const ops = [...hud.ops];
  for (const [index, op] of changes) ops[index] = op;
  return { ...hud, ops };
}

function changedDialog(dialog, changes) {
  const controls = [...dialog.controls];
  for (const [index, fields] of changes) controls[index] = { ...controls[index], ...fields };
  return { ...dialog, controls };
}

export class FrameState {
  constructor() {
    this.frame = null;
  }

  // Takes a frame message; returns the whole frame it stands for, a new
  // object (the log: the message's own lines).
  take(message) {
    if (message.whole) {
      this.frame = message;
      return message;
    }
    if (!this.frame) throw new Error('a frame\'s changes came before any whole frame');
    const { moved, hudOps, controls, ...fields } = message;
    const frame = { ...this.frame, ...fields };
    if (moved) {
      const changes = new Map(moved.map((change) => [change.name, change]));
      frame.vessels = frame.vessels.map((vessel) =>
        changes.has(vessel.name) ? movedVessel(vessel, changes.get(vessel.name)) : vessel);
    }
    if (hudOps) frame.hud = changedHud(frame.hud, hudOps);
    if (controls) frame.dialog = changedDialog(frame.dialog, controls);
    this.frame = frame;
    return frame;
  }
}
