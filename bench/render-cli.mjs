// `corvana render` as a whole process: the 10,000-row grouped report of the layout benchmark to a PDF,
// against pdfmake writing the comparable report in the same run; the engine in JavaScriptCore against
// the same engine bundle (dist-engine/engine.js) in Node, like with like: both cold (the first render
// call in a fresh process: the command's own "render" time from its summary line against a fresh
// `node` process) and both warm (a second render of the report in the same process: for the command,
// a burst of the report twice, less the single render; for Node, a second call with a fresh text);
// the command's start-up with a one-page report; and a burst of 100 one-page invoices made from the
// invoice sample. Wall and CPU times (the second tells more on a loaded machine). Prints one JSON line.
// Needs build/corvana and /usr/bin/time (CORVANA_BIN for another build). Arguments: [runs (3)].
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { benchDocument } from './grouped-report.mjs';
import { shellBinary } from './headless-shell.mjs';
import { frontendRequire, loadFrontend } from './load-frontend.mjs';
import { barcodeImages, pdfmake, pdfmakeRoute } from './pdfmake-report.mjs';

const runs = Number(process.argv.find((arg) => /^\d+$/.test(arg)) ?? 3);
const { renderReport } = await loadFrontend('engine/render/index.ts');
const { unzipSync, zipSync } = frontendRequire('fflate');
const NOW = Date.UTC(2025, 0, 15, 10);
const invoiceSample = fileURLToPath(new URL('../frontend/templates/samples/invoice.cvn', import.meta.url));
const engineBundle = fileURLToPath(new URL('../dist-engine/engine.js', import.meta.url));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = (value, digits = 0) => Number(value.toFixed(digits));

/** One run of the command: its wall time, its CPU time (through /usr/bin/time) and the times of its summary line. */
function command(args) {
  const start = performance.now();
  const ran = spawnSync('/usr/bin/time', ['-f', 'cpu %U %S', shellBinary, 'render', ...args, '--lang', 'en'], { encoding: 'utf8' });
  const ms = performance.now() - start;
  if (ran.status !== 0) throw new Error(`corvana render ${args.join(' ')}: exit ${ran.status}\n${ran.stderr}`);
  const m = /rendered (\d+) pages? into (\d+) files? in [\d.]+ s \(render ([\d.]+) s, write ([\d.]+) s\)/.exec(ran.stderr);
  const cpu = /cpu ([\d.]+) ([\d.]+)/.exec(ran.stderr);
  if (!m || !cpu) throw new Error(`no summary line: ${ran.stderr}`);
  return {
    ms, cpuMs: (Number(cpu[1]) + Number(cpu[2])) * 1000,
    pages: Number(m[1]), files: Number(m[2]), renderMs: Number(m[3]) * 1000, writeMs: Number(m[4]) * 1000,
  };
}

// A fresh Node process with the engine bundle: opens the report and calls render as the command does,
// then renders it again with a text the engine has not parsed yet (warm). Times of the render calls only.
const nodeScript = `
import { readFileSync } from 'node:fs';
import vm from 'node:vm';
vm.runInThisContext(readFileSync(process.argv[2], 'utf8'));
const engine = globalThis.corvanaEngine;
const value = (answer) => { if (!answer.ok) throw new Error(answer.error.message); return answer.value; };
const doc = value(engine.openReport(new Uint8Array(readFileSync(process.argv[3]))));
const params = value(engine.params(doc, '[]'));
const timed = (text) => { const start = performance.now(); value(engine.render(text, params)); return performance.now() - start; };
const coldMs = timed(doc);
const warmMs = timed(doc + ' ');
console.log(JSON.stringify({ coldMs, warmMs }));
`;

function nodeEngine(script, report) {
  const ran = spawnSync(process.execPath, [script, engineBundle, report], { encoding: 'utf8' });
  if (ran.status !== 0) throw new Error(`node engine: exit ${ran.status}\n${ran.stderr}`);
  return JSON.parse(ran.stdout);
}

// The report twice over in one document: an outermost group on a new field "copy" around the report's
// own groups, so a burst renders the same 10,000 rows twice in one process, the second time warm.
function twice(doc) {
  const rows = doc.datasets[0].rows;
  const shift = (band) => (band.group ? { ...band, group: { ...band.group, level: band.group.level + 1, pairId: `g${band.group.level + 1}` } } : band);
  const bands = doc.bands.map(shift);
  const outer = { ...bands.find((b) => b.type === 'group-header'), id: 'gh0', height: 1, elements: [], keepTogether: false, group: { level: 1, by: 'copy', pairId: 'g1' } };
  bands.splice(bands.findIndex((b) => b.type === 'group-header'), 0, outer);
  bands.splice(bands.findIndex((b) => b.type === 'page-footer'), 0, { ...outer, id: 'gf0', type: 'group-footer' });
  return { ...doc, datasets: [{ ...doc.datasets[0], rows: ['A', 'B'].flatMap((copy) => rows.map((row) => ({ copy, ...row }))) }], bands };
}

// The benchmark report with element ids unique over the whole document, as opening a document demands
// (the layout alone does not care).
function openable(doc) {
  return { ...doc, bands: doc.bands.map((band) => ({ ...band, elements: band.elements.map((el) => ({ ...el, id: `${band.id}-${el.id}` })) })) };
}

// The invoice sample with `count` invoices of three lines each: one page per invoice.
function invoices(count) {
  const files = unzipSync(readFileSync(invoiceSample));
  const doc = JSON.parse(new TextDecoder().decode(files['doc.json']));
  const [heads, lines] = doc.datasets;
  const head = heads.rows[0];
  const sample = lines.rows.filter((row) => row.invoiceNo === head.invoiceNo).slice(0, 3);
  heads.rows = [];
  lines.rows = [];
  for (let i = 1; i <= count; i++) {
    const invoiceNo = `F2026-${String(i).padStart(4, '0')}`;
    heads.rows.push({ ...head, invoiceNo, customer: `Klant ${i}` });
    for (const line of sample) lines.rows.push({ ...line, invoiceNo });
  }
  files['doc.json'] = new TextEncoder().encode(JSON.stringify(doc));
  return zipSync(files);
}

const dir = mkdtempSync(join(tmpdir(), 'corvana-bench-render-'));
try {
  const doc = openable(benchDocument(10_000));
  writeFileSync(join(dir, 'report.json'), JSON.stringify(doc));
  writeFileSync(join(dir, 'twice.json'), JSON.stringify(openable(twice(benchDocument(10_000)))));
  writeFileSync(join(dir, 'node-engine.mjs'), nodeScript);
  writeFileSync(join(dir, 'one-page.json'), JSON.stringify(openable(benchDocument(5))));
  writeFileSync(join(dir, 'invoices.cvn'), invoices(100));
  const barcodes = pdfmake ? barcodeImages(doc, renderReport, NOW) : null;

  const whole = [];
  const twiceOver = [];
  const node = [];
  const peer = [];
  const startUp = [];
  const burst = [];
  command([join(dir, 'report.json'), '--pdf', join(dir, 'warm-up.pdf')]);
  for (let run = 0; run < runs; run++) {
    whole.push(command([join(dir, 'report.json'), '--pdf', join(dir, `report-${run}.pdf`)]));
    twiceOver.push(command([join(dir, 'twice.json'), '--burst', '--pdf', join(dir, `twice-${run}-{copy}.pdf`)]));
    node.push(nodeEngine(join(dir, 'node-engine.mjs'), join(dir, 'report.json')));
    if (pdfmake) peer.push(await pdfmakeRoute(doc, barcodes, join(dir, `pdfmake-${run}.pdf`)));
    for (let i = 0; i < 3; i++) startUp.push(command([join(dir, 'one-page.json'), '--pdf', join(dir, 'one-page.pdf')]));
    const out = join(dir, `burst-${run}`);
    mkdirSync(out);
    burst.push(command([join(dir, 'invoices.cvn'), '--burst', '--pdf', join(out, '{invoiceNo}.pdf')]));
    if (readdirSync(out).length !== 100) throw new Error(`the burst wrote ${readdirSync(out).length} files`);
  }

  const wholeMs = median(whole.map((r) => r.ms));
  const jscMs = median(whole.map((r) => r.renderMs));
  const jscWarmMs = median(twiceOver.map((r, i) => r.renderMs - whole[i].renderMs));
  const nodeColdMs = median(node.map((r) => r.coldMs));
  const nodeWarmMs = median(node.map((r) => r.warmMs));
  const pdfmakeMs = pdfmake ? median(peer.map((r) => r.ms)) : null;
  const [load1] = loadavg();
  console.log(JSON.stringify({
    loadAverage: round(load1, 1),
    rows: 10_000,
    pages: whole[0].pages,
    wholeCommandMs: round(wholeMs),
    wholeCommandCpuMs: round(median(whole.map((r) => r.cpuMs))),
    targetWholeCommandMs: 2000,
    steps: { renderMs: round(jscMs), writeMs: round(median(whole.map((r) => r.writeMs))) },
    pdfmakeMs: pdfmakeMs === null ? null : round(pdfmakeMs),
    ratioToPdfmake: pdfmakeMs === null ? null : round(wholeMs / pdfmakeMs, 2),
    jscColdRenderMs: round(jscMs),
    nodeColdRenderMs: round(nodeColdMs),
    ratioJscToNodeCold: round(jscMs / nodeColdMs, 2),
    jscWarmRenderMs: round(jscWarmMs),
    nodeWarmRenderMs: round(nodeWarmMs),
    ratioJscToNodeWarm: round(jscWarmMs / nodeWarmMs, 2),
    targetRatioJscToNode: 1.5,
    startUpMs: round(median(startUp.map((r) => r.ms))),
    startUpCpuMs: round(median(startUp.map((r) => r.cpuMs))),
    startUpPages: startUp[0].pages,
    targetStartUpMs: 150,
    burstInvoices: burst[0].files,
    burstMs: round(median(burst.map((r) => r.ms))),
    burstCpuMs: round(median(burst.map((r) => r.cpuMs))),
    targetBurstMs: 3000,
  }));
} finally {
  rmSync(dir, { recursive: true, force: true });
}
