// Layout and render of a 10,000-row report: two group levels with keepTogether, a detail band with
// three text fields, a running sum and a conditional style, group footers with SUM, AVG and COUNT, a
// barcode per group header, and "Page {PAGENUM} of {PAGECOUNT}" in the page footer (two passes).
// Prints one JSON line: medians in ms of CPU time (layout alone, and render, which lays out too), the
// peak heap, and the time ratio of the same report at twice the rows (about 2 when the engine scales
// linearly), and whether one render completes in a Node limited to a 300 MB heap. Run with
// --expose-gc for steadier heap figures.
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { loadLayout } from './layout-load.mjs';

const { layoutReport, renderReport } = await loadLayout();
const NOW = Date.UTC(2025, 0, 15, 10);

const el = (kind, x, w, props, extra = {}) => ({ id: `${kind}-${x}-${w}`, kind, x, y: 2, w, h: 16, visible: true, locked: false, props, ...extra });
const txt = (x, w, text, extra = {}) => el('text', x, w, { text, wrap: true, canGrow: false }, extra);
const band = (id, type, height, elements, extra = {}) => ({
  id, type, height, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, elements, ...extra,
});

function benchDocument(rowCount) {
  const rows = [];
  for (let i = 0; i < rowCount; i++) {
    // 5 regions × 4 categories in runs: 20 innermost groups of rowCount / 20 rows.
    const run = Math.floor((i * 20) / rowCount);
    rows.push({ region: `R${Math.floor(run / 4)}`, category: `C${run % 4}`, item: `Item ${i}`, qty: i % 7, amount: ((i * 37) % 1000) / 10 });
  }
  const group = (level, by) => ({ level, by, pairId: `g${level}` });
  return {
    schemaVersion: 4,
    meta: { name: 'Bench', createdAt: '2025-01-15T10:00:00Z', updatedAt: '2025-01-15T10:00:00Z' },
    page: { format: 'a4', orientation: 'portrait', margins: { top: 10, right: 10, bottom: 10, left: 10 }, unit: 'mm' },
    parameters: [], relations: [], styles: [], assets: [],
    expressions: [{ id: 'f1', name: 'net', src: 'amount * qty' }],
    datasets: [{ id: 'sales', name: 'Sales', kind: 'manual', fields: [], rows }],
    bands: [
      band('ph', 'page-header', 24, [txt(0, 300, 'Sales report')]),
      band('gh1', 'group-header', 30, [txt(0, 200, 'Region {region}'), el('barcode', 300, 140, { value: '{region}', symbology: 'code128', module: 2, quietZone: 2, showText: false })], { group: group(1, 'region'), keepTogether: true }),
      band('gh2', 'group-header', 30, [txt(0, 200, 'Category {category}'), el('barcode', 300, 140, { value: '{region}-{category}', symbology: 'code128', module: 2, quietZone: 2, showText: true })], { group: group(2, 'category'), keepTogether: true }),
      band('d', 'detail', 20, [
        txt(0, 200, '{item}'),
        txt(210, 80, '{qty}', { style: { halign: 'right' }, conditions: [{ when: 'qty = 0', style: { color: '#cc0000', bold: true } }] }),
        txt(300, 100, "{formatNumber(amount, 2)}", { style: { halign: 'right' } }),
        txt(410, 100, '{formatNumber(RSUM(amount), 2)}', { style: { halign: 'right' } }),
      ], { dataset: 'sales' }),
      band('gf2', 'group-footer', 24, [txt(0, 200, 'Sum {SUM(amount)}'), txt(210, 150, 'Avg {AVG(amount)}'), txt(370, 100, 'n = {COUNT()}')], { group: group(2, 'category') }),
      band('gf1', 'group-footer', 24, [txt(0, 200, 'Sum {SUM(amount)}'), txt(210, 150, 'Avg {AVG(amount)}'), txt(370, 100, 'n = {COUNT()}')], { group: group(1, 'region') }),
      band('pf', 'page-footer', 20, [txt(0, 300, 'Page {PAGENUM} of {PAGECOUNT}')]),
    ],
  };
}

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
