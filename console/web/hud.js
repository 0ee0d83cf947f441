// The head-up display over the view: the focus vessel's drawing operations of
// the frame, replayed on a 2-D canvas as the simulator's sketchpad would
// draw them, scaled to fit the view that shows the arm's camera.

const hudGreen = '#00ff00';
// Pen styles of the simulator's pens.
const penNone = 0;
const penDashed = 2;

// The texts of a HUD's operations, in order: what the operator reads.
export function hudTexts(hud) {
  return hud ? hud.ops.filter((op) => op[0] === 'text').map((op) => op[3]) : [];
}

// The smallest text the main view's HUD shows, in CSS pixels: readable on a
// 1080p screen without zoom, whatever the view's size.
const readableTextHeight = 15;

export class HudView {
  constructor(canvas) {
    this.canvas = canvas;
  }

  // Draws the HUD over `rect` of the stage (CSS pixels), or clears it when
  // there is no HUD or nowhere to show it. A HUD fills the view it is over;
  // in a view large enough to read it (`readable`), its text is never
  // smaller than readableTextHeight and grows from the HUD's top left
  // corner, where the modules write it.
  draw(hud, rect, readable) {
    const canvas = this.canvas;
    const ratio = window.devicePixelRatio;
    const width = Math.round(canvas.clientWidth * ratio);
    const height = Math.round(canvas.clientHeight * ratio);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const context = canvas.getContext('2d');
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, canvas.width, canvas.height);
    if (!hud || !rect) return;
    const scale = Math.min(rect.width / hud.width, rect.height / hud.height) * ratio;
    const left = rect.x * ratio + (rect.width * ratio - hud.width * scale) / 2;
    const top = rect.y * ratio + (rect.height * ratio - hud.height * scale) / 2;
    // Text rows lie half a marker apart.
    const textHeight = hud.markersize / 2;
    const textScale = readable ? Math.max(scale, (readableTextHeight * ratio) / textHeight) : scale;
    context.save();
    context.beginPath();
    context.rect(rect.x * ratio, rect.y * ratio, rect.width * ratio, rect.height * ratio);
    context.clip();
    context.font = `${textHeight}px monospace`;
    context.textBaseline = 'top';
    context.fillStyle = hudGreen;
    let pen = null; // the default pen until the module selects one
    for (const op of hud.ops) {
      if (op[0] === 'pen') pen = op;
      else if (op[0] === 'line') {
        context.setTransform(scale, 0, 0, scale, left, top);
        drawLine(context, op, pen);
      } else if (op[0] === 'text') {
        context.setTransform(textScale, 0, 0, textScale, left, top);
        context.fillText(op[3], op[1], op[2]);
      }
    }
    context.restore();
  }
}

// A pen whose style is no number (or a negative one) is the HUD's default.
function drawLine(context, [, x0, y0, x1, y1], pen) {
  const [, style, width, colour] = pen ?? ['pen', 'default'];
  if (style === penNone) return;
  const selected = typeof style === 'number' && style >= 0;
  context.strokeStyle = selected ? colour : hudGreen;
  context.lineWidth = selected && width > 0 ? width : 1;
  context.setLineDash(selected && style === penDashed ? [6, 4] : []);
  context.beginPath();
  context.moveTo(x0, y0);
  context.lineTo(x1, y1);
  context.stroke();
}
