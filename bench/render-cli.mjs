// `corvana render` as a whole process: the 10,000-row grouped report of the layout benchmark to a PDF,
// against pdfmake writing the comparable report and against the engine in Node (layout and render only,
// set against the command's own "render" time from its summary line, which is the same engine in
// JavaScriptCore) in the same run; the command's start-up with a one-page report; and a burst of 100
// one-page invoices made from the invoice sample. Wall and CPU times (the second tells more on a loaded
// machine). Prints one JSON line. Needs build/corvana and /usr/bin/time
// (CORVANA_BIN for another build). Arguments: [runs (3)].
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

/** The layout and render in Node, as the command's "render" time counts it. */
function nodeRenderMs(doc) {
  const start = performance.now();
  const rendered = renderReport(doc, { now: NOW });
  if (!rendered.ok) throw new Error(rendered.error.message);
  return performance.now() - start;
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
  writeFileSync(join(dir, 'one-page.json'), JSON.stringify(openable(benchDocument(5))));
  writeFileSync(join(dir, 'invoices.cvn'), invoices(100));
  const barcodes = pdfmake ? barcodeImages(doc, renderReport, NOW) : null;

  const whole = [];
  const node = [];
  const peer = [];
  const startUp = [];
  const burst = [];
  command([join(dir, 'report.json'), '--pdf', join(dir, 'warm-up.pdf')]);
  nodeRenderMs(doc);
  for (let run = 0; run < runs; run++) {
    whole.push(command([join(dir, 'report.json'), '--pdf', join(dir, `report-${run}.pdf`)]));
    node.push(nodeRenderMs(doc));
    if (pdfmake) peer.push(await pdfmakeRoute(doc, barcodes, join(dir, `pdfmake-${run}.pdf`)));
    for (let i = 0; i < 3; i++) startUp.push(command([join(dir, 'one-page.json'), '--pdf', join(dir, 'one-page.pdf')]));
    const out = join(dir, `burst-${run}`);
    mkdirSync(out);
    burst.push(command([join(dir, 'invoices.cvn'), '--burst', '--pdf', join(out, '{invoiceNo}.pdf')]));
    if (readdirSync(out).length !== 100) throw new Error(`the burst wrote ${readdirSync(out).length} files`);
  }

  const wholeMs = median(whole.map((r) => r.ms));
  const jscMs = median(whole.map((r) => r.renderMs));
  const nodeMs = median(node);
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
    nodeRenderMs: round(nodeMs),
    jscRenderMs: round(jscMs),
    ratioJscToNode: round(jscMs / nodeMs, 2),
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
