// Layout and render of a 10,000-row report: two group levels with keepTogether, a detail band with
// three text fields, a running sum and a conditional style, group footers with SUM, AVG and COUNT, a
// barcode per group header, and "Page {PAGENUM} of {PAGECOUNT}" in the page footer (two passes).
// Prints one JSON line: medians in ms of CPU time (layout alone, and render, which lays out too), the
// peak heap, and the time ratio of the same report at twice the rows (about 2 when the engine scales
// linearly), and whether one render completes in a Node limited to a 300 MB heap. Run with
// --expose-gc for steadier heap figures.
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { benchDocument } from './grouped-report.mjs';
import { loadLayout } from './layout-load.mjs';

const { layoutReport, renderReport } = await loadLayout();
const NOW = Date.UTC(2025, 0, 15, 10);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const heapMb = () => process.memoryUsage().heapUsed / 2 ** 20;

const cpuMs = () => {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
};

// Medians of the process's CPU time (wall time on a shared machine mostly measures the neighbours)
// and of wall time, with the highest heap seen right after a run.
function time(fn, runs) {
  const cpu = [];
  const wall = [];
  let peak = 0;
  let out;
  for (let i = 0; i < runs; i++) {
    globalThis.gc?.();
    const startCpu = cpuMs();
    const startWall = performance.now();
    out = fn();
    wall.push(performance.now() - startWall);
    cpu.push(cpuMs() - startCpu);
    peak = Math.max(peak, heapMb());
  }
  return { ms: median(cpu), wallMs: median(wall), peak, out };
}

// The heap check: this script again, in a Node whose heap may not grow beyond the target, renders once.
if (process.env.LAYOUT_BENCH_HEAP_CHECK) {
  renderReport(benchDocument(10_000), { now: NOW });
  process.exit(0);
}
const heapCheck = spawnSync(process.execPath, ['--max-old-space-size=300', fileURLToPath(import.meta.url)], {
  env: { ...process.env, LAYOUT_BENCH_HEAP_CHECK: '1' }, stdio: 'ignore',
});

const doc = benchDocument(10_000);
const layout = time(() => layoutReport(doc, { now: NOW }), 5);
const render = time(() => renderReport(doc, { now: NOW }), 5);
const double = time(() => renderReport(benchDocument(20_000), { now: NOW }), 3);
const result = render.out.value;
console.log(JSON.stringify({
  rows: 10_000,
  pages: result.manifest.pageCount,
  secondPass: layout.out.secondPass,
  assets: result.manifest.assets.length,
  layoutCpuMs: Math.round(layout.ms),
  renderCpuMs: Math.round(render.ms),
  renderWallMs: Math.round(render.wallMs),
  peakHeapMb: Math.round(Math.max(layout.peak, render.peak)),
  targetMs: 1000,
  targetHeapMb: 300,
  rendersWithin300MbHeap: heapCheck.status === 0,
  doubleRowsRatio: Number((double.ms / render.ms).toFixed(2)),
}));
