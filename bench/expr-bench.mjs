// Benchmarks the expression language and prints one JSON line:
//   template   — a text template with three expressions, interpolated for each of 10,000 rows
//                (the target: under 20 ms);
//   sum        — SUM(qty * unitPrice) over 10,000 aggregate rows;
//   formulas8  — a chain of eight formulas (@f1 → … → @f8), evaluated for each of 10,000 rows.
// Each figure is the median of several timed runs after a warm-up (parse cache warm, as in a
// layout). Because these machines are noisy, each figure also comes as a ratio to plain
// JavaScript doing the same work in the same run.
//
//   node bench/expr-bench.mjs [--runs N]
import { loadExpr } from './expr-load.mjs';

const runsArg = process.argv.indexOf('--runs');
const RUNS = runsArg >= 0 ? Number(process.argv[runsArg + 1]) : 21;
const ROWS = 10_000;
const TEMPLATE_LIMIT_MS = 20;

const E = await loadExpr();

const rows = Array.from({ length: ROWS }, (_, i) => ({
  name: `Item ${i}`, qty: 1 + (i % 17), unitPrice: 3.25 + (i % 101) * 0.5, vatCode: i % 3 === 0 ? 'low' : 'high',
}));
const params = { currency: 'EUR', vat: 0.21 };

function median(times) {
  const sorted = [...times].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/** Median milliseconds of `fn` over RUNS runs after three warm-up runs; `fn` returns a check value. */
function time(fn) {
  let check;
  for (let i = 0; i < 3; i++) check = fn();
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const t0 = performance.now();
    check = fn();
    times.push(performance.now() - t0);
  }
  return { ms: median(times), check };
}

const round = (x, digits = 3) => Number(x.toFixed(digits));

// 1. A template with three expressions, per row.
const template = '{name}: {qty} x {formatNumber(unitPrice, 2)} {$currency}';
const templateRun = time(() => {
  let chars = 0;
  for (const row of rows) chars += E.toText(E.interpolate(template, { row, params })).length;
  return chars;
});
const templatePlain = time(() => {
  let chars = 0;
  for (const row of rows) chars += `${row.name}: ${row.qty} x ${row.unitPrice.toFixed(2)} ${params.currency}`.length;
  return chars;
});
if (templateRun.check !== templatePlain.check) throw new Error('template: engine and plain JavaScript disagree');

// 2. SUM over 10,000 rows.
const sumScope = { row: rows[0], params, aggregates: { scopeRows: rows, allRows: rows } };
const sumRun = time(() => E.evaluate('SUM(qty * unitPrice)', sumScope));
const sumPlain = time(() => {
  let sum = 0;
  for (const row of rows) sum += row.qty * row.unitPrice;
  return sum;
});
if (sumRun.check !== sumPlain.check) throw new Error('sum: engine and plain JavaScript disagree');

// 3. A chain of eight formulas, per row.
const expressions = {
  f1: '@f2 + 1', f2: '@f3 * 1', f3: '@f4 - 1', f4: '@f5 + 1', f5: '@f6 - 1', f6: '@f7', f7: '@f8 * (1 + $vat)',
  f8: 'qty * unitPrice',
};
const chainRun = time(() => {
  let sum = 0;
  for (const row of rows) sum += E.evaluate('@f1', { row, params, expressions });
  return sum;
});
const chainPlain = time(() => {
  let sum = 0;
  for (const row of rows) sum += ((((row.qty * row.unitPrice * (1 + params.vat)) - 1) + 1) - 1) * 1 + 1;
  return sum;
});
if (Math.abs(chainRun.check - chainPlain.check) > 1e-6 * Math.abs(chainPlain.check)) {
  throw new Error('formulas: engine and plain JavaScript disagree');
}

console.log(JSON.stringify({
  bench: 'expr',
  date: new Date().toISOString().slice(0, 10),
  node: process.version,
  runs: RUNS,
  rows: ROWS,
  templateMs: round(templateRun.ms),
  templateLimitMs: TEMPLATE_LIMIT_MS,
  templateWithinLimit: templateRun.ms < TEMPLATE_LIMIT_MS,
  templateRatioToLimit: round(templateRun.ms / TEMPLATE_LIMIT_MS, 2),
  templateRatioToPlainJs: round(templateRun.ms / templatePlain.ms, 1),
  sumMs: round(sumRun.ms),
  sumRatioToPlainJs: round(sumRun.ms / sumPlain.ms, 1),
  formulas8Ms: round(chainRun.ms),
  formulas8UsPerRow: round((chainRun.ms * 1000) / ROWS, 2),
  formulas8RatioToPlainJs: round(chainRun.ms / chainPlain.ms, 1),
}));
