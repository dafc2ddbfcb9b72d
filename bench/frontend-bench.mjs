// The front end as a user meets it, in Debian's Chromium against the real headless shell: main bundle
// size, time from navigation to a ready designer (against a blank navigation to a shell asset in the same
// browser), a 300-page report's preview (first page, all pages) and its PDF through the shell. Prints one
// JSON line. Needs build/corvana (scripts/build.sh) and /usr/bin/chromium; CORVANA_BIN and CORVANA_DIST
// point at another build of the shell and its front end, such as a developer's own (the first screen is then
// loaded from CORVANA_DIST's files, which lets two front-end builds be compared against one shell).
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { measureFirstScreen } from './first-screen.mjs';
import { startShell } from './headless-shell.mjs';
import { frontendRequire, loadFrontend } from './load-frontend.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const distDir = process.env.CORVANA_DIST ?? join(root, 'dist');
const { chromium } = frontendRequire('playwright-core');
const { newDocument, writeContainer, assetBytesOf } = await loadFrontend('model/index.ts');

function bundleFigures() {
  const html = readFileSync(join(distDir, 'index.html'), 'utf8');
  const main = html.match(/src="\/(assets\/[^"]+\.js)"/)[1];
  const chunks = readdirSync(join(distDir, 'assets')).filter((f) => f.endsWith('.js') && `assets/${f}` !== main);
  return {
    mainBundleBytes: statSync(join(distDir, main)).size,
    lazyChunks: Object.fromEntries(chunks.map((f) => [f, statSync(join(distDir, 'assets', f)).size])),
  };
}

// A detail row of 40 px on A4 gives about 25 rows a page: 7,500 rows make some 300 pages.
function longReport() {
  const doc = structuredClone(newDocument('Lange lijst', '2025-01-15T10:00:00Z'));
  doc.datasets.push({
    id: 'rows', name: 'Rijen', kind: 'manual', fields: [{ id: 'nr', type: 'number' }, { id: 'naam', type: 'string' }],
    rows: Array.from({ length: 7500 }, (_, i) => ({ nr: i + 1, naam: `Regel ${i + 1}` })),
  });
  const detail = doc.bands.find((band) => band.type === 'detail');
  detail.height = 40;
  detail.elements.push(
    { id: 'text-nr', kind: 'text', x: 0, y: 8, w: 80, h: 20, visible: true, locked: false, binding: { field: 'nr' }, props: { wrap: false, canGrow: false } },
    { id: 'text-naam', kind: 'text', x: 100, y: 8, w: 300, h: 20, visible: true, locked: false, props: { text: '{naam}', wrap: false, canGrow: false } },
  );
  return doc;
}

const since = (t) => Math.round(performance.now() - t);
// Rounds of the first-screen comparison; --first-screen stops after it.
const rounds = Number(process.argv.find((arg) => /^\d+$/.test(arg)) ?? 5);
const firstScreenOnly = process.argv.includes('--first-screen');

const dir = mkdtempSync(join(tmpdir(), 'corvana-bench-frontend-'));
const file = join(dir, 'lange-lijst.cvn');
const doc = longReport();
writeFileSync(file, writeContainer(doc, assetBytesOf(doc)));
const shell = await startShell(dir, [file]);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic'],
});

// The 300-page report: opening it, its preview and its PDF, in one page.
async function reportFigures() {
  const context = await browser.newContext({ locale: 'nl-NL' });
  const page = await context.newPage();
  let t = performance.now();
  await page.goto(`${shell.url}/?embed=1&open=1`);
  await page.waitForFunction((name) => document.querySelector('[data-testid="report-name"]')?.textContent === name, doc.meta.name, { timeout: 60_000 });
  const reportOpenMs = since(t);

  t = performance.now();
  await page.getByTestId('toolbar-preview').click();
  await page.locator('.preview-sheet .preview-page').first().waitFor({ timeout: 120_000 });
  const previewFirstPageMs = since(t);
  // Every page is there once the PDF action is offered: it waits for the whole render.
  const pdfButton = page.getByRole('button', { name: 'PDF exporteren' });
  await page.waitForFunction(() => [...document.querySelectorAll('.preview-bar button')]
    .some((button) => button.textContent === 'PDF exporteren' && !button.disabled), null, { timeout: 120_000 });
  const previewAllPagesMs = since(t);
  const previewPages = await page.locator('.preview-sheet').count();
  // Pages drawn into the document: only those in or near view.
  const previewDrawnPages = await page.locator('.preview-sheet .preview-page').count();

  // An ordinary page gets the PDF as a browser download, the desktop window in the shell's folder.
  const download = page.waitForEvent('download', { timeout: 300_000 }).catch(() => undefined);
  t = performance.now();
  await pdfButton.click();
  await page.getByText(/PDF geëxporteerd|PDF-export mislukt/).waitFor({ timeout: 300_000 });
  const pdfMs = since(t);
  const downloaded = await Promise.race([download, new Promise((resolve) => setTimeout(resolve, 2000))]);
  const pdfs = readdirSync(join(dir, 'datasets')).filter((f) => f.endsWith('.pdf'));
  const pdfWritten = pdfs.length === 1 || (downloaded !== undefined && (await downloaded.failure()) === null);
  return {
    reportOpenMs, previewPages, previewDrawnPages, previewFirstPageMs,
    previewAllPagesMs, pdfMs, pdfWritten, targets: { mainBundleBytes: 400_000, designerReadyMs: 1000, designerVsBlankRatio: 2.5, previewFirstPageMs: 1500 },
  };
}

try {
  const firstScreen = await measureFirstScreen(browser, shell.url, rounds, process.env.CORVANA_DIST);
  if (firstScreenOnly) {
    console.log(JSON.stringify({ bench: 'frontend', ...bundleFigures(), ...firstScreen, targets: { designerVsBlankRatio: 2.5 } }));
  } else {
    console.log(JSON.stringify({ bench: 'frontend', ...bundleFigures(), ...firstScreen, ...(await reportFigures()) }));
  }
} finally {
  await browser.close();
  shell.stop();
  await new Promise((r) => setTimeout(r, 300));
  rmSync(dir, { recursive: true, force: true });
}
