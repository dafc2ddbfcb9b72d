// One report with a bar, a line and a pie chart, from the engine's ops to both PDFs: the print document
// through POST /api/browserpdf and the render result through POST /api/pdf. For each PDF: the charts'
// words (titles, categories, legends, ticks) as text with pdftotext, the same in both; and the charts'
// marks in their colours where the ops put them, in a 72 dpi raster of pdftoppm.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { createHttpDesktopApi } from '../../frontend/bridge/client';
import type { DesktopApi } from '../../frontend/bridge/types';
import { renderReport, type Op } from '../../frontend/engine/render';
import { newDocument, type Band, type ChartProps, type ReportDocument, type ReportElement } from '../../frontend/model';
import { printDocument } from '../../frontend/preview/printDocument';
import { startShell, type RunningShell } from './support/shell';

let shell: RunningShell;
let client: DesktopApi;
let dir: string;

beforeAll(async () => {
  dir = mkdtempSync(join(tmpdir(), 'corvana-chart-pdf-'));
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
  execFileSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 64 * 2 ** 20 });

function chartReport(): ReportDocument {
  const doc = newDocument('Grafieken', '2025-01-15T10:00:00Z');
  const quarters = ['Q1', 'Q2', 'Q3', 'Q4'];
  const regions = ['Noord', 'Zuid', 'Oost'];
  const rows = quarters.flatMap((quarter, q) => regions.map((region, r) => ({ quarter, region, revenue: 100 + q * 40 + r * 25, cost: 60 + q * 10 })));
  doc.datasets.push({ id: 'sales', name: 'Omzet', kind: 'manual', fields: [], rows });
  const chart = (id: string, y: number, props: ChartProps): ReportElement =>
    ({ id, kind: 'chart', x: 0, y, w: 480, h: 220, visible: true, locked: false, props }) as ReportElement;
  const series = (value: string, label: string) => ({ value, aggregate: 'sum' as const, label });
  const band = (id: string, type: Band['type'], height: number, elements: ReportElement[]): Band =>
    ({ id, type, height, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, elements });
  doc.bands = [
    band('rh', 'report-header', 720, [
      chart('bar', 0, { chartType: 'bar', category: 'quarter', series: [series('revenue', 'Omzet'), series('cost', 'Kosten')], title: 'Omzet per kwartaal', yTitle: 'Euro', valueLabels: true }),
      chart('line', 240, { chartType: 'line', category: 'quarter', series: [series('revenue', 'Omzet')], title: 'Trend', markers: true, legend: 'none' }),
      chart('pie', 480, { chartType: 'pie', category: 'region', series: [series('revenue', 'Omzet')], title: 'Aandeel per regio', legend: 'right' }),
    ]),
    band('d', 'detail', 0, []),
  ];
  doc.bands.find((b) => b.type === 'detail')!.dataset = 'sales';
  return doc;
}

// Sorted non-empty lines per page, as pdftotext reads them in reading order.
const textOf = (file: string) => run('pdftotext', ['-enc', 'UTF-8', '-f', '1', '-l', '1', file, '-']).split('\n').map((line) => line.trim()).filter(Boolean).sort();

interface Raster { width: number; pixels: Buffer }

// pdftoppm writes binary PPM: "P6", width, height, maximum value, one white-space byte, then RGB triples.
function rasterOf(file: string, prefix: string): Raster {
  run('pdftoppm', ['-r', '72', '-f', '1', '-l', '1', '-singlefile', file, join(dir, prefix)]);
  const bytes = readFileSync(join(dir, `${prefix}.ppm`));
  const header = /^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(bytes.subarray(0, 64).toString('latin1'))!;
  return { width: Number(header[1]), pixels: bytes.subarray(header[0].length) };
}

// The colour at page pixel (x, y): 72 dpi is three quarters of the page's 96 px per inch.
function colourAt(raster: Raster, x: number, y: number): string {
  const at = (Math.round(y * 0.75) * raster.width + Math.round(x * 0.75)) * 3;
  return '#' + [0, 1, 2].map((i) => raster.pixels[at + i].toString(16).padStart(2, '0')).join('');
}

const near = (colour: string, want: string) =>
  [1, 3, 5].every((i) => Math.abs(parseInt(colour.slice(i, i + 2), 16) - parseInt(want.slice(i, i + 2), 16)) <= 24);

test('bar, line and pie charts reach both PDFs as text and as marks in their colours', async () => {
  const doc = chartReport();
  const rendered = renderReport(doc, { now: Date.UTC(2025, 0, 15) });
  if (!rendered.ok) throw new Error(rendered.error.message);
  const { manifest, pages, assets } = rendered.value;
  const ops: Op[] = pages.pages[0].ops;
  // The same document gives the same ops, to the op.
  const again = renderReport(doc, { now: Date.UTC(2025, 0, 15) });
  expect(again.ok && again.value.pages.pages[0].ops).toEqual(ops);

  const html = printDocument({ pages: pages.pages, assets: { generated: [...assets].map(([id, bytes]) => ({ id, bytes })), document: doc.assets }, title: doc.meta.name });
  const browser = await client.browserPdf({ name: 'charts-browser.pdf', html });
  const native = await client.nativePdf({ name: 'charts-native.pdf', title: doc.meta.name, result: { manifest, pages, assets }, assets: doc.assets });
  if (!browser.ok || !native.ok) throw new Error(JSON.stringify({ browser, native }));
  expect(native.data.warnings ?? []).toEqual([]);

  const words = ['Omzet per kwartaal', 'Trend', 'Aandeel per regio', 'Euro', 'Kosten', 'Noord', 'Zuid', 'Oost', 'Q1', 'Q4'];
  const [browserText, nativeText] = [textOf(browser.data.path), textOf(native.data.path)];
  for (const word of words) expect(browserText.join('\n')).toContain(word);
  expect(nativeText).toEqual(browserText);

  // A point inside the first bar, on the line's first segment, and inside each pie slice.
  const bar = ops.find((op) => op.op === 'rect' && op.fill === '#1f5796' && op.h > 20) as Extract<Op, { op: 'rect' }>;
  const line = ops.find((op) => op.op === 'path' && !op.closed) as Extract<Op, { op: 'path' }>;
  const slices = ops.filter((op) => op.op === 'path' && op.closed) as Extract<Op, { op: 'path' }>[];
  expect(slices).toHaveLength(3);
  const probes: [number, number, string][] = [
    [bar.x + bar.w / 2, bar.y + bar.h / 2, bar.fill!],
    [(line.points[0] + line.points[2]) / 2, (line.points[1] + line.points[3]) / 2, line.stroke!],
    ...slices.map((slice): [number, number, string] => {
      // Between the centre and the middle of the slice's rim.
      const middle = 2 + 2 * Math.floor((slice.points.length - 2) / 4);
      return [(slice.points[0] * 2 + slice.points[middle]) / 3, (slice.points[1] * 2 + slice.points[middle + 1]) / 3, slice.fill!];
    }),
  ];
  for (const [name, file] of [['browser', browser.data.path], ['native', native.data.path]]) {
    const raster = rasterOf(file, name);
    for (const [x, y, want] of probes) expect({ name, x, y, colour: colourAt(raster, x, y), near: near(colourAt(raster, x, y), want) }).toMatchObject({ near: true });
  }
}, 120_000);
