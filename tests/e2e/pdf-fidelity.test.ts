// The shell's own PDF writer against the browser print of the same render. The eight starters and a
// grouped report are rendered here with the engine; the print document goes to POST /api/browserpdf and
// the render result to POST /api/pdf, both through the front end's client. For each pair of PDFs:
// - the same number of pages, each of the same size (pdfinfo, to 1 pt);
// - the same text: per page, the multiset of non-empty trimmed lines of `pdftotext` in its plain
//   (reading-order) mode, without -layout;
// - every barcode of the render decodes with zbarimg from the native PDF rasterised at 150 dpi, to the
//   value it was drawn for;
// - `qpdf --check` passes on the native PDF, which carries the report's name as its title and, for the
//   grouped report, one bookmark per group header in order.
// The share of differing pixels per page of 72 dpi greyscale rasters is printed for the record only.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { createHttpDesktopApi } from '../../frontend/bridge/client';
import type { DesktopApi } from '../../frontend/bridge/types';
import { renderReport, type RenderResult } from '../../frontend/engine/render';
import { newDocument, type Band, type ReportDocument, type ReportElement } from '../../frontend/model';
import { printDocument } from '../../frontend/preview/printDocument';
import { loadStarter, STARTERS } from '../../frontend/templates/starters';
import { RENDER_NOW } from '../../frontend/templates/testStarters';
import { startShell, type RunningShell } from './support/shell';

let shell: RunningShell;
let client: DesktopApi;
let dir: string;
let work: string;

beforeAll(async () => {
  dir = mkdtempSync(join(tmpdir(), 'corvana-pdf-fidelity-'));
  work = join(dir, 'work');
  for (const folder of ['datasets', 'templates', 'work']) mkdirSync(join(dir, folder));
  shell = await startShell({ dir });
  client = createHttpDesktopApi(shell.url);
});

// CORVANA_KEEP_PDFS=1 keeps the PDFs and rasters to look at afterwards; the folder is printed.
afterAll(async () => {
  expect(await shell?.stop()).toBe(0);
  if (process.env.CORVANA_KEEP_PDFS) console.log(`PDFs kept in ${dir}`);
  else rmSync(dir, { recursive: true, force: true });
});

const run = (command: string, args: string[]) =>
  execFileSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 256 * 2 ** 20 });

// Under the test runner a container starter's URL is the dev server's "/@fs/<absolute path>".
async function starterDocument(id: (typeof STARTERS)[number]['id']): Promise<ReportDocument> {
  const result = await loadStarter(id, async (url) => ({ ok: true, value: new Uint8Array(readFileSync(url.replace(/^\/@fs/, '').split('?')[0])) }));
  if (!result.ok) throw new Error(`${id}: ${result.error.message}`);
  return result.value;
}

// 240 rows in two group levels (3 regions × 2 categories), a barcode in each group header and a QR code
// in the outer one, a page header, a page footer with the page count, and a detail line of four fields.
function groupedReport(): ReportDocument {
  const doc = newDocument('Verkoop per regio', '2025-01-15T10:00:00Z');
  const rows = Array.from({ length: 240 }, (_, i) => ({
    region: `Regio ${'NOZ'[Math.floor(i / 80)]}`, category: `Cat ${Math.floor(i / 40) % 2 + 1}`, item: `Artikel ${i + 1}`,
    qty: i % 7, amount: ((i * 37) % 1000) / 10,
  }));
  doc.datasets.push({ id: 'sales', name: 'Verkoop', kind: 'manual', fields: [], rows });
  let n = 0;
  const el = (kind: ReportElement['kind'], x: number, w: number, props: object, extra: Partial<ReportElement> = {}) =>
    ({ id: `${kind}-${++n}`, kind, x, y: 4, w, h: 18, visible: true, locked: false, props, ...extra }) as ReportElement;
  const txt = (x: number, w: number, text: string, extra: Partial<ReportElement> = {}) => el('text', x, w, { text, wrap: true, canGrow: false }, extra);
  const code = (x: number, value: string, symbology = 'code128', w = 180, h = 34) =>
    el('barcode', x, w, { value, symbology, module: 2, quietZone: 4, showText: false }, { h, y: 2 });
  const band = (id: string, type: Band['type'], height: number, elements: ReportElement[], extra: Partial<Band> = {}): Band =>
    ({ id, type, height, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, elements, ...extra });
  const group = (level: number, by: string) => ({ level, by, pairId: `g${level}` });
  doc.bands = [
    band('ph', 'page-header', 28, [txt(0, 400, 'Verkoop per regio', { style: { bold: true, fontSize: 16 } })]),
    band('gh1', 'group-header', 84, [txt(0, 240, 'Regio: {region}', { style: { fontSize: 14, bold: true } }), code(300, '{region}'),
      code(560, 'https://example.com/{region}', 'qr', 76, 76)], { group: group(1, 'region'), keepTogether: true }),
    band('gh2', 'group-header', 40, [txt(20, 220, 'Categorie {category}', { style: { italic: true } }), code(300, '{category}-{region}')],
      { group: group(2, 'category'), keepTogether: true }),
    band('d', 'detail', 22, [
      txt(20, 200, '{item}'), txt(230, 60, '{qty}', { style: { halign: 'right' } }),
      txt(300, 100, '{formatNumber(amount, 2)}', { style: { halign: 'right' } }),
      txt(410, 110, '{formatNumber(RSUM(amount), 2)}', { style: { halign: 'right', color: '#1f4e8c' } }),
    ], { dataset: 'sales' }),
    band('gf2', 'group-footer', 24, [txt(20, 300, 'Subtotaal {formatNumber(SUM(amount), 2)}', { style: { bold: true } })], { group: group(2, 'category') }),
    band('gf1', 'group-footer', 30, [txt(0, 300, 'Totaal {region}: {formatNumber(SUM(amount), 2)}', { style: { bold: true, underline: true } }),
      el('line', 0, 700, { thickness: 1 }, { y: 26, h: 0 })], { group: group(1, 'region') }),
    band('pf', 'page-footer', 24, [txt(0, 300, 'Pagina {PAGENUM} van {PAGECOUNT}', { style: { fontSize: 10, color: '#666666' } })]),
  ];
  return doc;
}

interface Pdf { pages: number; sizes: number[][]; text: string[][] }

function readPdf(file: string): Pdf {
  const pages = Number(/^Pages:\s+(\d+)$/m.exec(run('pdfinfo', [file]))![1]);
  const info = run('pdfinfo', ['-f', '1', '-l', String(pages), file]);
  const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map((m) => [Number(m[1]), Number(m[2])]);
  // pdftotext ends every page with a form feed.
  const text = run('pdftotext', ['-enc', 'UTF-8', file, '-']).split('\f').slice(0, pages)
    .map((page) => page.split('\n').map((line) => line.trim()).filter((line) => line !== '').sort());
  return { pages, sizes, text };
}

interface Grey { width: number; height: number; pixels: Uint8Array }

// pdftoppm -gray writes binary PGM: "P5", width, height, maximum value, one white-space byte, then the pixels.
function readPgm(file: string): Grey {
  const bytes = readFileSync(file);
  const header = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(bytes.subarray(0, 64).toString('latin1'))!;
  return { width: Number(header[1]), height: Number(header[2]), pixels: bytes.subarray(header[0].length) };
}

function rasters(file: string, prefix: string, extra: string[]): string[] {
  run('pdftoppm', [...extra, file, join(work, prefix)]);
  return readdirSync(work).filter((name) => name.startsWith(`${prefix}-`)).sort().map((name) => join(work, name));
}

/**
 * Per page: the share of pixels that differ at all, and that differ by more than a quarter of the grey
 * range, over the area both rasters cover (Chromium's whole-point page can be a pixel narrower).
 */
function pixelDifferences(browser: string, native: string, id: string): string[] {
  const a = rasters(browser, `${id}-b`, ['-r', '72', '-gray']);
  const b = rasters(native, `${id}-n`, ['-r', '72', '-gray']);
  return a.map((file, i) => {
    const [x, y] = [readPgm(file), readPgm(b[i])];
    const [width, height] = [Math.min(x.width, y.width), Math.min(x.height, y.height)];
    let any = 0;
    let strong = 0;
    for (let row = 0; row < height; row++) {
      for (let column = 0; column < width; column++) {
        const d = Math.abs(x.pixels[row * x.width + column] - y.pixels[row * y.width + column]);
        if (d > 0) any++;
        if (d > 64) strong++;
      }
    }
    const share = (count: number) => `${((100 * count) / (width * height)).toFixed(2)}%`;
    return `${share(any)} (${share(strong)} by > 25%)`;
  });
}

// Only the symbologies the engine writes are enabled, so no text is misread as some other one. zbarimg
// answers status 4 when it finds nothing; its XML keeps multi-line values (a payment QR code) whole.
const ZBAR_SYMBOLOGIES = ['-Sdisable', '-Scode128.enable', '-Sean13.enable', '-Scode39.enable', '-Sqrcode.enable'];

function decodedBarcodes(native: string, id: string): string[] {
  const files = rasters(native, `${id}-q`, ['-r', '150', '-gray']);
  let xml: string;
  try {
    xml = run('zbarimg', ['-q', '--xml', ...ZBAR_SYMBOLOGIES, ...files]);
  } catch (error) {
    xml = String((error as { stdout?: string }).stdout ?? '');
  }
  return [...xml.matchAll(/<data><!\[CDATA\[([\s\S]*?)\]\]><\/data>/g)].map((m) => m[1]);
}

function outlineTitles(native: string): string[] {
  const json = JSON.parse(run('qpdf', ['--json', '--json-key=outlines', native])) as { outlines: { title: string; kids: unknown[] }[] };
  const titles: string[] = [];
  const walk = (items: { title: string; kids: unknown[] }[]) => items.forEach((item) => { titles.push(item.title); walk(item.kids as never); });
  walk(json.outlines);
  return titles;
}

const reports: [string, () => Promise<ReportDocument>][] = [
  ...STARTERS.map(({ id }) => [id, () => starterDocument(id)] as [string, () => Promise<ReportDocument>]),
  ['grouped', async () => groupedReport()],
];

test.each(reports)('%s: the native PDF matches the browser print', async (id, load) => {
  const doc = await load();
  const rendered = renderReport(doc, { now: RENDER_NOW });
  if (!rendered.ok) throw new Error(rendered.error.message);
  const { manifest, pages, assets }: RenderResult = rendered.value;
  const html = printDocument({ pages: pages.pages, assets: { generated: [...assets].map(([i, bytes]) => ({ id: i, bytes })), document: doc.assets }, title: doc.meta.name });
  const browser = await client.browserPdf({ name: `${id}-browser.pdf`, html });
  const native = await client.nativePdf({ name: `${id}-native.pdf`, title: doc.meta.name, result: { manifest, pages, assets }, assets: doc.assets });
  if (!browser.ok || !native.ok) throw new Error(JSON.stringify({ browser, native }));
  expect(native.data.warnings ?? []).toEqual([]);

  const [a, b] = [readPdf(browser.data.path), readPdf(native.data.path)];
  expect(b.pages).toBe(pages.pages.length);
  // To the point: Chromium writes whole points (595 x 842 for A4), the native writer the exact size.
  const sameSize = ([w, h]: number[], i: number) => Math.abs(w - a.sizes[i][0]) <= 1 && Math.abs(h - a.sizes[i][1]) <= 1;
  expect(b.sizes.map((size, i) => (sameSize(size, i) ? 'same' : `${size} / ${a.sizes[i]}`))).toEqual(a.sizes.map(() => 'same'));
  for (let page = 0; page < a.pages; page++) expect({ page: page + 1, lines: b.text[page] }).toEqual({ page: page + 1, lines: a.text[page] });

  const wanted = pages.pages.flatMap((page) => page.ops).flatMap((op) => (op.op === 'barcode' ? [op.alt!] : [])).sort();
  expect(decodedBarcodes(native.data.path, id).sort()).toEqual(wanted);

  expect(run('qpdf', ['--check', native.data.path])).toMatch(/No syntax or stream encoding errors found/);
  expect(run('pdfinfo', [native.data.path])).toMatch(new RegExp(`^Title:\\s+${doc.meta.name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`, 'm'));
  expect(outlineTitles(native.data.path)).toEqual((pages.outline ?? []).map((entry) => entry.text));

  console.log(`${id}: ${a.pages} pages; differing pixels per page at 72 dpi: ${pixelDifferences(browser.data.path, native.data.path, id).join(', ')}`);
}, 240_000);
