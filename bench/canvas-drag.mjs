// Dragging on the designer's canvas, in Debian's Chromium against the real headless shell: a page with
// 500 elements, 50 of them selected by a marquee and dragged for 150 pointer moves. Prints frame times
// during the drag (median, p95, fps) against the same page's idle frames in the same run, and what one
// drag left in the history. Needs build/corvana and /usr/bin/chromium; CORVANA_BIN points at another build
// of the shell, such as a developer's own (its front end is the one built into it).
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startShell } from './headless-shell.mjs';
import { frontendRequire, loadFrontend } from './load-frontend.mjs';

const { chromium } = frontendRequire('playwright-core');
const { newDocument, writeContainer, assetBytesOf } = await loadFrontend('model/index.ts');

const COLUMNS = 20;
const ROWS = 25;
const MOVES = 150;

const idOf = (i) => (i % 2 === 0 ? `shape-${i}` : `text-${i}`);

// 500 small shapes and texts in a 20 x 25 grid on one tall detail band.
function busyReport() {
  const doc = structuredClone(newDocument('Drukke pagina', '2026-12-15T10:00:00Z'));
  doc.page = { ...doc.page, unit: 'px', margins: { top: 20, right: 20, bottom: 20, left: 20 } };
  doc.bands = doc.bands.filter((band) => band.type === 'detail');
  const detail = doc.bands[0];
  detail.height = 1000;
  detail.elements = Array.from({ length: COLUMNS * ROWS }, (_, i) => {
    const x = (i % COLUMNS) * 36 + 4, y = Math.floor(i / COLUMNS) * 38 + 4;
    return i % 2 === 0
      ? { id: idOf(i), kind: 'shape', x, y, w: 30, h: 30, visible: true, locked: false, props: { shape: 'rect' }, style: { background: '#dbe7ff', borderWidth: 1, borderColor: '#2f6fed' } }
      : { id: idOf(i), kind: 'text', x, y, w: 30, h: 30, visible: true, locked: false, props: { text: `T${i}`, wrap: false, canGrow: false } };
  });
  return doc;
}

/** Frame intervals in ms while `during` runs, from requestAnimationFrame in the page. */
async function frameTimes(page, during) {
  await page.evaluate(() => {
    const times = (window.__frames = []);
    const tick = (t) => { times.push(t); if (window.__frames === times) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  await during();
  const stamps = await page.evaluate(() => { const t = window.__frames; window.__frames = null; return t; });
  return stamps.slice(1).map((t, i) => t - stamps[i]);
}

function figures(intervals) {
  const sorted = [...intervals].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const round = (v) => Math.round(v * 100) / 100;
  return { frames: sorted.length, medianMs: round(at(0.5)), p95Ms: round(at(0.95)), fps: round(1000 / at(0.5)), over20ms: sorted.filter((v) => v > 20).length };
}

const dir = mkdtempSync(join(tmpdir(), 'corvana-bench-canvas-'));
const file = join(dir, 'druk.cvn');
const doc = busyReport();
writeFileSync(file, writeContainer(doc, assetBytesOf(doc)));
const shell = await startShell(dir, [file]);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic'],
});
try {
  const page = await (await browser.newContext({ locale: 'nl-NL', viewport: { width: 1400, height: 1000 } })).newPage();
  await page.goto(`${shell.url}/?embed=1&open=1`);
  await page.waitForFunction((n) => document.querySelectorAll('.canvas-hit').length === n, COLUMNS * ROWS, { timeout: 60_000 });
  const box = async (id) => page.locator(`.canvas-hit[data-element-id="${id}"]`).boundingBox();

  // A marquee over the first 5 columns of the first 10 rows: 50 elements.
  const first = await box('shape-0');
  const last = await box(idOf(9 * COLUMNS + 4));
  // Started left of the first element, clear of the band grip above.
  await page.mouse.move(first.x - 2, first.y + 1);
  await page.mouse.down();
  await page.mouse.move(last.x + last.width - 6, last.y + last.height - 6, { steps: 4 });
  await page.mouse.up();
  await page.waitForFunction(() => document.querySelectorAll('[data-selected]').length > 1, null, { timeout: 5000 }).catch(() => {});
  const selected = await page.locator('[data-selected]').count();
  if (process.env.SHOT) await page.screenshot({ path: process.env.SHOT });

  const idle = figures(await frameTimes(page, () => new Promise((r) => setTimeout(r, 1500))));
  const start = await box('shape-0');
  const from = { x: start.x + 10, y: start.y + 10 };
  const cdp = process.env.PROFILE ? await page.context().newCDPSession(page) : undefined;
  if (cdp) { await cdp.send('Profiler.enable'); await cdp.send('Profiler.start'); }
  let t = performance.now();
  const drag = figures(await frameTimes(page, async () => {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let i = 1; i <= MOVES; i++) await page.mouse.move(from.x + i * 1.3, from.y + (i % 40) * 0.5);
  }));
  const dragWallMs = Math.round(performance.now() - t);
  if (cdp) {
    const { profile } = await cdp.send('Profiler.stop');
    const self = new Map();
    const dt = profile.timeDeltas;
    profile.samples.forEach((id, i) => self.set(id, (self.get(id) ?? 0) + (dt[i] ?? 0)));
    const rows = profile.nodes.map((n) => [`${n.callFrame.functionName || '(anon)'} ${n.callFrame.url.split('/').pop()}:${n.callFrame.lineNumber}`, (self.get(n.id) ?? 0) / 1000]);
    const merged = new Map();
    for (const [k, v] of rows) merged.set(k, (merged.get(k) ?? 0) + v);
    console.error([...merged].sort((a, b) => b[1] - a[1]).slice(0, 25).map(([k, v]) => `${v.toFixed(1)}ms ${k}`).join('\n'));
  }
  t = performance.now();
  await page.mouse.up();
  await page.waitForFunction(() => document.querySelector('[data-testid="toolbar-undo"]')?.title.includes('Element verplaatsen'));
  const releaseMs = Math.round(performance.now() - t);
  const transformsLeft = await page.evaluate(() => document.querySelectorAll('.canvas-drawing[style*="translate"]').length);
  console.log(JSON.stringify({
    bench: 'canvas-drag', elements: COLUMNS * ROWS, selected, moves: MOVES, drag, idle,
    dragToIdleMedian: Math.round((drag.medianMs / idle.medianMs) * 100) / 100, dragWallMs, releaseMs,
    transformsLeft, targets: { fps: 60, p95Ms: 20 },
  }));
} finally {
  await browser.close();
  shell.stop();
  await new Promise((r) => setTimeout(r, 300));
  rmSync(dir, { recursive: true, force: true });
}
