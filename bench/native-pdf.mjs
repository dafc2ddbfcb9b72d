// The grouped report of the layout benchmark from document to PDF file through the shell's own PDF writer:
// rendered here with the engine, the body built as the front end builds it, posted to POST /api/pdf of a
// headless shell, timed end to end until the shell answers with the file written. Compared in the same run
// with pdfmake building a comparable report (the same rows and texts per row, the groups with their
// barcodes as images, page header and footer with the page count) and with the browser route (the print
// document of the first 300 pages of the 1,000-page report through POST /api/browserpdf), per page. Also a
// 1,000-page run, the shell's peak resident memory while writing it (VmHWM, reset before the write), and
// the PDF's bytes per page.
// Prints one JSON line. Needs build/corvana and /usr/bin/chromium; run it in a network namespace of its own
// when other shells may be listening. Arguments: [runs (3)] [--no-browser].
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { benchDocument } from './grouped-report.mjs';
import { startShell } from './headless-shell.mjs';
import { loadFrontend } from './load-frontend.mjs';
import { barcodeImages, pdfmake, pdfmakeRoute } from './pdfmake-report.mjs';

const runs = Number(process.argv.find((arg) => /^\d+$/.test(arg)) ?? 3);
const withBrowser = !process.argv.includes('--no-browser');
const { renderReport, nativePdfBody, printDocument } = await loadFrontend(
  'engine/render/index.ts', 'bridge/nativePdfBody.ts', 'preview/printDocument.ts');
const NOW = Date.UTC(2025, 0, 15, 10);
const ROWS_1000_PAGES = 49_500;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = (value, digits = 0) => Number(value.toFixed(digits));

const dir = mkdtempSync(join(tmpdir(), 'corvana-bench-pdf-'));
mkdirSync(join(dir, 'datasets'));
const shell = await startShell(dir, []);

/** The shell's resident memory in MB: VmHWM (the peak since the last reset) or VmRSS. */
function shellMemoryMb(field) {
  const status = readFileSync(`/proc/${shell.child.pid}/status`, 'utf8');
  return Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(status)[1]) / 1024;
}
// Writing 5 to clear_refs resets the peak, so each write's own peak can be read afterwards.
const resetPeak = () => writeFileSync(`/proc/${shell.child.pid}/clear_refs`, '5');

async function post(path, body, contentType) {
  const response = await fetch(shell.url + path, { method: 'POST', headers: { 'content-type': contentType }, body });
  const answer = await response.json();
  if (!response.ok || answer.ok !== true) throw new Error(`${path}: ${response.status} ${JSON.stringify(answer)}`);
  return answer;
}

/** Document to PDF file through the native writer, with the time of each step. */
async function nativeRoute(doc, name) {
  const start = performance.now();
  const rendered = renderReport(doc, { now: NOW });
  if (!rendered.ok) throw new Error(rendered.error.message);
  const { manifest, pages, assets } = rendered.value;
  const rendering = performance.now();
  const body = nativePdfBody({ title: doc.meta.name, result: { manifest, pages, assets }, assets: doc.assets });
  const built = performance.now();
  const answer = await post(`/api/pdf?name=${encodeURIComponent(name)}`, body, 'application/json');
  const end = performance.now();
  return {
    ms: end - start, renderMs: rendering - start, bodyMs: built - rendering, shellMs: end - built,
    pages: pages.pages.length, bytes: statSync(answer.path).size, bodyBytes: Buffer.byteLength(body), warnings: answer.warnings ?? [],
  };
}

/**
 * The first `count` pages of the report through the browser print; the render is not counted. The shell
 * ends a print that outlasts its time limit (25 s + 0.1 s a page); the time is then a lower bound.
 */
async function browserRoute(doc, count) {
  const rendered = renderReport(doc, { now: NOW });
  const { pages, assets } = rendered.value;
  const shown = pages.pages.slice(0, count);
  const html = printDocument({ pages: shown, assets: { generated: [...assets].map(([id, bytes]) => ({ id, bytes })), document: [] }, title: doc.meta.name });
  const start = performance.now();
  try {
    await post(`/api/browserpdf?name=browser-${count}.pdf`, html, 'text/html; charset=utf-8');
    return { ms: performance.now() - start, pages: shown.length, timedOut: false };
  } catch (error) {
    if (!String(error.message).includes('print-timeout')) throw error;
    return { ms: performance.now() - start, pages: shown.length, timedOut: true };
  }
}

try {
  const doc = benchDocument(10_000);
  const barcodes = barcodeImages(doc, renderReport, NOW);
  await nativeRoute(doc, 'warm-up.pdf');
  const native = [];
  const peer = [];
  for (let run = 0; run < runs; run++) {
    native.push(await nativeRoute(doc, `native-${run}.pdf`));
    if (pdfmake) peer.push(await pdfmakeRoute(doc, barcodes, join(dir, `pdfmake-${run}.pdf`)));
  }
  const nativeMs = median(native.map((r) => r.ms));
  const pdfmakeMs = pdfmake ? median(peer.map((r) => r.ms)) : null;

  const big = benchDocument(ROWS_1000_PAGES);
  const rssBefore = shellMemoryMb('VmRSS');
  resetPeak();
  const thousand = await nativeRoute(big, 'native-1000.pdf');
  const peakMb = shellMemoryMb('VmHWM');

  // The 10,000-row report has about 200 pages: the first 300 come from the 1,000-page one.
  const browser = withBrowser ? await browserRoute(big, 300) : null;
  const nativePerPage = nativeMs / native[0].pages;
  const [load1] = loadavg();
  console.log(JSON.stringify({
    loadAverage: round(load1, 1),
    rows: 10_000,
    pages: native[0].pages,
    nativeMs: round(nativeMs),
    nativeSteps: {
      renderMs: round(median(native.map((r) => r.renderMs))), bodyMs: round(median(native.map((r) => r.bodyMs))),
      shellMs: round(median(native.map((r) => r.shellMs))), bodyMb: round(native[0].bodyBytes / 2 ** 20, 1),
    },
    targetMs: 1500,
    pdfmakeMs: pdfmakeMs === null ? null : round(pdfmakeMs),
    ratioToPdfmake: pdfmakeMs === null ? null : round(nativeMs / pdfmakeMs, 2),
    targetRatioToPdfmake: 0.35,
    pdfmakeKbPerPage: pdfmake ? round(peer[0].bytes / 1024 / native[0].pages, 2) : null,
    browserPages: browser?.pages ?? null,
    browserMs: browser === null ? null : round(browser.ms),
    browserTimedOut: browser?.timedOut ?? null,
    browserPerNativeSpeed: browser === null ? null : round(browser.ms / browser.pages / nativePerPage, 1),
    targetBrowserPerNativeSpeed: 30,
    pages1000: thousand.pages,
    ms1000: round(thousand.ms),
    steps1000: { renderMs: round(thousand.renderMs), bodyMs: round(thousand.bodyMs), shellMs: round(thousand.shellMs) },
    target1000Ms: 5000,
    shellRssBeforeMb: round(rssBefore),
    shellPeakWhileWritingMb: round(peakMb),
    shellPeakDeltaMb: round(peakMb - rssBefore),
    targetPeakMb: 300,
    kbPerPage: round(native[0].bytes / 1024 / native[0].pages, 2),
    kbPerPage1000: round(thousand.bytes / 1024 / thousand.pages, 2),
    targetKbPerPage: 4,
    warnings: [...new Set(native[0].warnings)],
  }));
} finally {
  shell.stop();
  await new Promise((done) => shell.child.once('exit', done));
  rmSync(dir, { recursive: true, force: true });
}
