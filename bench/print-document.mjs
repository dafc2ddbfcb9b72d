// Writes the print document of the grouped report (two group levels, barcodes, page X of Y) at a given
// number of rows, as the front end posts it to the shell, and prints one JSON line: pages, bytes, bytes
// per page, and the CPU time of building it per page (median of five). Used by print-proxy.py.
// Usage: node bench/print-document.mjs <rows> <out.html>
import { writeFileSync } from 'node:fs';
import { benchDocument } from './grouped-report.mjs';
import { loadFrontend } from './load-frontend.mjs';

const [rows, out] = [Number(process.argv[2] ?? 15_000), process.argv[3]];
const { renderReport, printDocument } = await loadFrontend('engine/render/index.ts', 'preview/printDocument.ts');
const rendered = renderReport(benchDocument(rows), { now: Date.UTC(2025, 0, 15, 10) }).value;
const pages = rendered.pages.pages;
const generated = [...rendered.assets].map(([id, bytes]) => ({ id, bytes }));
const input = { pages, assets: { generated, document: [] }, title: 'Bench' };

const cpuMs = () => {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
};
const times = [];
let html = '';
for (let i = 0; i < 5; i++) {
  globalThis.gc?.();
  const start = cpuMs();
  html = printDocument(input);
  times.push(cpuMs() - start);
}
times.sort((a, b) => a - b);
if (out) writeFileSync(out, html);
const bytes = Buffer.byteLength(html);
console.log(JSON.stringify({
  bench: 'print-document', rows, pages: pages.length, bytes, kbPerPage: Math.round(bytes / pages.length / 102.4) / 10,
  buildMsPerPage: Math.round((times[2] / pages.length) * 1000) / 1000, targets: { kbPerPage: 40, buildMsPerPage: 2 },
}));
