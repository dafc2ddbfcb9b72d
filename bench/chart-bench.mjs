// Charts in group footers: a 10,000-row report in 200 groups of 50 rows, each group footer holding a
// bar chart of two series with value labels over the group's rows by quarter (or by month with
// --months), against the same report without the charts, in the same run. Prints one JSON line:
// CPU-time medians in ms of layout and render (render lays out too) with and without the charts, their
// ratio (target at most 1.2), and the median of the ratios of each pair of runs taken back to back.
import { loadLayout } from './layout-load.mjs';

const { renderReport } = await loadLayout();
const NOW = Date.UTC(2025, 0, 15, 10);
const RUNS = Number(process.argv.find((arg) => /^\d+$/.test(arg)) ?? 7);
// Pairs run before the measured ones (`--warmup=N`, default 1). Each chart function runs only 200
// times a render, so the optimising compiler takes the charts up over the first few renders; more
// warm-up pairs measure the settled cost instead.
const WARMUP = Number(process.argv.find((arg) => arg.startsWith('--warmup='))?.slice('--warmup='.length) ?? 1);
const CATEGORIES = process.argv.includes('--months')
  ? ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec']
  : ['Q1', 'Q2', 'Q3', 'Q4'];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const cpuMs = () => {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
};

let nextId = 0;
const el = (kind, x, w, h, props, extra = {}) => ({ id: `e${++nextId}`, kind, x, y: 0, w, h, visible: true, locked: false, props, ...extra });
const txt = (x, w, text) => el('text', x, w, 18, { text, wrap: false, canGrow: false });
const band = (id, type, height, elements, extra = {}) => ({
  id, type, height, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, elements, ...extra,
});

function report(withCharts) {
  const rows = [];
  for (let i = 0; i < 10_000; i++) {
    rows.push({ customer: `Customer ${String(Math.floor(i / 50)).padStart(3, '0')}`, period: CATEGORIES[i % CATEGORIES.length], amount: ((i * 37) % 1000) / 10, qty: i % 7 });
  }
  const chart = el('chart', 0, 500, 150, {
    chartType: 'bar', category: 'period', title: 'Sales of {customer}', valueLabels: true,
    series: [{ value: 'amount', aggregate: 'sum', label: 'Amount' }, { value: 'qty', aggregate: 'sum', label: 'Quantity' }],
  });
  const footer = [txt(0, 200, 'Sum {SUM(amount)}'), txt(210, 150, 'n = {COUNT()}')];
  const group = { level: 1, by: 'customer', pairId: 'g1' };
  return {
    schemaVersion: 4,
    meta: { name: 'Chart bench', createdAt: '2025-01-15T10:00:00Z', updatedAt: '2025-01-15T10:00:00Z' },
    page: { format: 'a4', orientation: 'portrait', margins: { top: 10, right: 10, bottom: 10, left: 10 }, unit: 'mm' },
    parameters: [], relations: [], styles: [], assets: [], expressions: [],
    datasets: [{ id: 'sales', name: 'Sales', kind: 'manual', fields: [], rows }],
    bands: [
      band('gh', 'group-header', 24, [txt(0, 300, '{customer}')], { group }),
      band('d', 'detail', 18, [txt(0, 100, '{period}'), txt(110, 100, '{amount}'), txt(220, 100, '{qty}')], { dataset: 'sales' }),
      // The same height either way, so both reports have the same pages.
      band('gf', 'group-footer', 200, withCharts ? [...footer, { ...chart, y: 30 }] : footer, { group }),
      band('pf', 'page-footer', 20, [txt(0, 300, 'Page {PAGENUM}')]),
    ],
  };
}

function renderOnce(doc) {
  const start = cpuMs();
  const result = renderReport(doc, { now: NOW });
  const ms = cpuMs() - start;
  if (!result.ok) throw new Error(result.error.message);
  return { ms, pages: result.value.manifest.pageCount, ops: result.value.pages.pages.reduce((sum, page) => sum + page.ops.length, 0) };
}

// Both warmed up first, then alternating, so the machine's moods fall on both alike.
const plain = report(false);
const charted = report(true);
for (let i = 0; i < WARMUP; i++) {
  renderOnce(plain);
  renderOnce(charted);
}
const without = [];
const withCharts = [];
for (let i = 0; i < RUNS; i++) {
  globalThis.gc?.();
  without.push(renderOnce(plain));
  globalThis.gc?.();
  withCharts.push(renderOnce(charted));
}
const withoutMs = median(without.map((run) => run.ms));
const withMs = median(withCharts.map((run) => run.ms));
// Each run with charts over the run without them just before it: both saw the same moment of a shared
// machine, so the median of these pairs moves less with other work than the ratio of the medians.
const pairedRatio = median(withCharts.map((run, i) => run.ms / without[i].ms));
console.log(JSON.stringify({
  rows: 10_000, groups: 200, categories: CATEGORIES.length, runs: RUNS, warmup: WARMUP, pages: withCharts[0].pages,
  opsWithout: without[0].ops, opsWithCharts: withCharts[0].ops,
  withoutChartsCpuMs: Math.round(withoutMs), withChartsCpuMs: Math.round(withMs),
  ratio: Number((withMs / withoutMs).toFixed(2)), pairedRatio: Number(pairedRatio.toFixed(2)), target: 1.2,
}));
