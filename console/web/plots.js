// The focus arm's figures over the last minute of simulation time, drawn
// with uPlot: joint angles with their targets (dashed), joint rates, and the
// end effector's position in the reference frame. They come from each
// frame's telemetry, the figures `armsim run --telemetry` writes.
import uPlot from './uPlot.esm.js';

const windowSeconds = 60;
// A minute across some 300 pixels: a point every tenth of a second of
// simulation time is as fine as the charts show. Redrawing them costs the
// page's main thread, which also draws the scene: a few times a second is
// enough for a minute's trend.
const sampleSpacing = 0.1; // s of simulation time
const redrawInterval = 250; // ms of real time
const chartHeight = 110; // px
const colours = ['#e06c75', '#e5c07b', '#98c379', '#56b6c2', '#61afef', '#c678dd', '#d19a66', '#abb2bf'];
const eeAxes = ['x', 'y', 'z'];

function colour(index) {
  return colours[index % colours.length];
}

// The charts' series beside the time, with what each takes from a frame's
// telemetry.
function chartLayouts(joints) {
  const jointNumbers = [...Array(joints).keys()];
  return [
    {
      title: 'Joint angles, targets dashed (°)',
      series: [
        ...jointNumbers.map((j) => ({ label: `J${j + 1}`, stroke: colour(j), take: (f) => f.angles[j] })),
        ...jointNumbers.map((j) => ({ label: `J${j + 1} target`, stroke: colour(j), dash: [4, 3],
          take: (f) => f.targets[j] })),
      ],
    },
    {
      title: 'Joint rates (°/s)',
      series: jointNumbers.map((j) => ({ label: `J${j + 1}`, stroke: colour(j), take: (f) => f.rates[j] })),
    },
    {
      title: 'End effector (in)',
      series: eeAxes.map((axis, i) => ({ label: axis, stroke: colour(i), take: (f) => f.ee[i] })),
    },
  ];
}

export class PlotsPanel {
  constructor(host) {
    this.host = host;
    this.charts = []; // { plot, layout, data: [times, ...series] }
    this.joints = -1;
    this.focus = null; // the arm plotted
    this.lastTime = -Infinity;
    this.unshown = false;
    this.lastDrawn = 0;
  }

  // Adds a frame's figures; a frame without them (the focus is no arm)
  // adds nothing. Another arm or a clock set back starts the plots anew.
  take(frame) {
    const figures = frame.telemetry;
    if (!figures) return;
    if (frame.focus !== this.focus || figures.angles.length !== this.joints || frame.t < this.lastTime)
      this.build(frame.focus, figures.angles.length);
    if (frame.t < this.lastTime + sampleSpacing) return;
    this.lastTime = frame.t;
    for (const chart of this.charts) {
      chart.data[0].push(frame.t);
      chart.layout.series.forEach((series, i) => chart.data[i + 1].push(series.take(figures)));
      const stale = chart.data[0].findIndex((t) => t >= frame.t - windowSeconds);
      if (stale > 0) for (const column of chart.data) column.splice(0, stale);
    }
    this.unshown = true;
  }

  // Redraws the charts with what came since, at most so often.
  draw(now) {
    if (!this.unshown || now - this.lastDrawn < redrawInterval) return;
    for (const chart of this.charts) chart.plot.setData(chart.data);
    this.unshown = false;
    this.lastDrawn = now;
  }

  // The time and joint angles of the charts' latest point.
  lastPlotted() {
    const angles = this.charts[0]?.plot.data;
    if (!angles || angles[0].length === 0) return null;
    const last = angles[0].length - 1;
    return { t: angles[0][last], angles: angles.slice(1, this.joints + 1).map((column) => column[last]) };
  }

  build(focus, joints) {
    for (const chart of this.charts) chart.plot.destroy();
    this.host.replaceChildren();
    this.focus = focus;
    this.joints = joints;
    this.lastTime = -Infinity;
    this.charts = chartLayouts(joints).map((layout) => {
      const data = [[], ...layout.series.map(() => [])];
      const options = {
        title: layout.title,
        width: this.host.clientWidth,
        height: chartHeight,
        scales: { x: { time: false } },
        axes: [{ stroke: '#8b93a1', grid: { stroke: '#2e3440' } }, { stroke: '#8b93a1', grid: { stroke: '#2e3440' }, size: 40 }],
        series: [{ label: 't (s)' }, ...layout.series.map(({ label, stroke, dash }) => ({ label, stroke, dash, width: 1 }))],
      };
      return { plot: new uPlot(options, data, this.host), layout, data };
    });
  }
}
