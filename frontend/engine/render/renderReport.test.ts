// Rendering: op geometry and rounding, the text, image, line, shape and barcode renderers, generated
// assets, the watermark, and the failures that stop a render or only an element.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { describe, expect, test } from 'vitest';
import type { ReportDocument, ReportElement, Style, Watermark } from '../../model/types';
import { band, dataset, groupBands, testDocument, text } from '../layout/testDocument';
import { renderReport } from './renderReport';
import { roundPx } from './roundOp';
import type { Op, RenderResult } from './types';

const NOW = Date.UTC(2025, 0, 15);

function element(kind: string, props: object, extra: Partial<ReportElement> = {}): ReportElement {
  return { id: `${kind}-x`, kind, x: 10, y: 20, w: 100, h: 40, visible: true, locked: false, props, ...extra } as ReportElement;
}

function rendered(doc: ReportDocument): RenderResult {
  const result = renderReport(doc, { now: NOW });
  if (!result.ok) throw new Error(result.error.message);
  return result.value;
}

/** The ops of page 1 for one element in a detail band placed at y 50, left margin 56.69. */
function opsOf(el: ReportElement, rows = [{ name: 'Anna' }]): Op[] {
  const doc = testDocument([band('report-header', 50), band('detail', 100, { elements: [el] })], [dataset(rows)]);
  doc.page.margins.left = 56.69;
  return rendered(doc).pages.pages[0].ops;
}

const mono: Style = { fontFamily: 'Courier New', fontSize: 10 };

describe('rounding', () => {
  test.each([[12.3456, 12.35], [0.125, 0.13], [-0.001, 0], [-0.125, -0.12], [-1e-9, 0], [7, 7]])('%f → %f', (v, want) => {
    expect(Object.is(roundPx(v), want)).toBe(true);
  });
});

describe('element renderers', () => {
  test('a line runs corner to corner of its box, band and margin added', () => {
    expect(opsOf(element('line', { thickness: 1.234, dash: [4.444, 2] }, { w: 100, h: 0 }))).toEqual([
      { op: 'line', x1: 66.69, y1: 70, x2: 166.69, y2: 70, color: '#000000', thickness: 1.23, dash: [4.44, 2] },
    ]);
  });

  test('an image keeps its asset and fit, even without data', () => {
    expect(opsOf(element('image', { assetId: 'missing', fit: 'cover' }))).toEqual([
      { op: 'image', x: 66.69, y: 70, w: 100, h: 40, assetId: 'missing', fit: 'cover' },
    ]);
  });

  test.each([
    ['the element\'s name first', 'Logo', 'Logo'],
    ['else the asset\'s name', undefined, 'logo.png'],
    ['an empty element name counts as none', '', 'logo.png'],
  ])('image alternative text: %s', (_, name, alt) => {
    const el = element('image', { assetId: 'a1', fit: 'contain' }, name === undefined ? {} : { name });
    const doc = testDocument([band('detail', 100, { elements: [el] })], [dataset([{}])], {
      assets: [{ id: 'a1', mime: 'image/png', name: 'logo.png' }, { id: 'a2', mime: 'image/png' }],
    });
    expect(rendered(doc).pages.pages[0].ops[0]).toMatchObject({ op: 'image', alt });
  });

  test.each([
    ['a rect from the style', { shape: 'rect' }, { background: '#eee', borderColor: '#111', borderWidth: 2, borderRadius: 3 }, { op: 'rect', fill: '#eee', stroke: '#111', strokeWidth: 2, radius: 3 }],
    ['own colours win; zero width and radius are left out', { shape: 'rect', fill: '#f00', stroke: '#0f0', strokeWidth: 0, radius: 0 }, { background: '#eee', borderWidth: 2, borderRadius: 3 }, { op: 'rect', fill: '#f00', stroke: '#0f0' }],
    ['an ellipse never has a radius', { shape: 'ellipse', radius: 5 }, { background: '#eee' }, { op: 'ellipse', fill: '#eee' }],
  ])('shape: %s', (_, props, style, want) => {
    expect(opsOf(element('shape', props, { style }))).toEqual([{ ...want, x: 66.69, y: 70, w: 100, h: 40 }]);
  });
});

describe('text renderer', () => {
  const box = { x: 66.69, y: 70 };
  test('a background and a border without text: two rects, no text', () => {
    const ops = opsOf(element('text', { text: '', wrap: true, canGrow: false }, { style: { background: '#ffe', borderWidth: 1, borderRadius: 2 } }));
    expect(ops).toEqual([
      { op: 'rect', ...box, w: 100, h: 40, fill: '#ffe', radius: 2 },
      { op: 'rect', ...box, w: 100, h: 40, stroke: '#000000', strokeWidth: 1, radius: 2 },
    ]);
  });

  test('one op per wrapped line, flags only when set, the bound field when there is no text', () => {
    const style: Style = { ...mono, bold: true, color: '#123456', lineHeight: 1.5 };
    const ops = opsOf(element('text', { wrap: true, canGrow: false }, { binding: { field: 'name' }, w: 36, style }), [{ name: 'aaaa bbbb {1+1}' }]);
    expect(ops).toEqual(['aaaa', 'bbbb 2'].map((line, i) => ({
      op: 'text', x: 66.69, y: 70 + i * 15, w: line.length * 6, h: 15, text: line, family: 'Courier New', size: 10,
      bold: true, color: '#123456', halign: 'left', valign: 'top', lineHeight: 1.5,
    })));
  });

  test.each([
    // Box 100 × 40 with padding 5: 90 wide, 30 high inside; two lines of 12 px; "ab" is 12 px wide.
    ['left', 'top', [15, 15], [75, 87]],
    ['center', 'middle', [54, 54], [78, 90]],
    ['right', 'bottom', [93, 93], [81, 93]],
  ])('align %s %s', (halign, valign, xs, ys) => {
    const style = { ...mono, padding: 5, halign, valign, lineHeight: 1.2 } as Style;
    const ops = opsOf(element('text', { text: 'ab\nab', wrap: true, canGrow: false }, { x: 10, style }));
    const lines = ops.filter((op) => op.op === 'text');
    expect(lines.map((op) => [op.x, op.y])).toEqual([[xs[0] + 56.69, ys[0]], [xs[1] + 56.69, ys[1]]].map(([x, y]) => [roundPx(x), roundPx(y)]));
  });

  test('a condition restyles by the band row', () => {
    const el = element('text', { text: '{amount}', wrap: false, canGrow: false }, { conditions: [{ when: 'amount < 0', style: { color: '#ff0000' } }] });
    const doc = testDocument([band('detail', 30, { elements: [el] })], [dataset([{ amount: 5 }, { amount: -5 }])]);
    expect(rendered(doc).pages.pages[0].ops.map((op) => op.op === 'text' && `${op.text} ${op.color}`)).toEqual(['5 #000000', '-5 #ff0000']);
  });
});

describe('barcode renderer', () => {
  const barcode = (props: object, extra: Partial<ReportElement> = {}) =>
    element('barcode', { value: '{code}', symbology: 'code128', module: 2, quietZone: 2, showText: false, ...props }, extra);

  test('assets are numbered in order of creation, with their pixel size', () => {
    const doc = testDocument([band('detail', 50, { elements: [barcode({})] })], [dataset([{ code: 'A1' }, { code: 'B2' }])]);
    const { manifest, pages, assets } = rendered(doc);
    expect(pages.pages[0].ops.map((op) => op.op === 'barcode' && [op.assetId, op.alt])).toEqual([['ra1', 'A1'], ['ra2', 'B2']]);
    expect(manifest.assets.map(({ id, path, mime }) => [id, path, mime])).toEqual([
      ['ra1', 'render/assets/ra1.png', 'image/png'], ['ra2', 'render/assets/ra2.png', 'image/png'],
    ]);
    // Code 128 of two characters: start, 2 data, check, stop = 4 × 11 + 13 modules, quiet zone 2 each side;
    // as high as the 100 × 40 box's proportions ask.
    expect(manifest.assets[0]).toMatchObject({ width: (57 + 4) * 2, height: Math.round(((57 + 4) * 2 * 40) / 100) });
    expect([...assets.get('ra1')!.subarray(1, 4)].map((c) => String.fromCharCode(c)).join('')).toBe('PNG');
  });

  test('the value below the symbol: size 12, centred at the bottom, black', () => {
    const ops = opsOf(barcode({ value: '42', showText: true }, { style: { color: '#ff0000', italic: true, fontSize: 30 } }));
    expect(ops[1]).toEqual({
      op: 'text', x: 66.69, y: 70, w: 100, h: 40, text: '42', family: 'Arial', size: 12, italic: true, color: '#000000',
      halign: 'center', valign: 'bottom', lineHeight: 1.2,
    });
  });

  test.each([
    ['a value ean13 cannot hold', { symbology: 'ean13', value: '123' }],
    ['a value that evaluates to an empty text', { value: "{''}" }],
    ['an empty text', { value: '' }],
    ['a raster too large to draw', { value: 'ABC', module: 1e9 }],
    ['a huge quiet zone', { value: 'ABC', quietZone: 1e12 }],
  ])('%s prints "#VALUE?" alone, in the element style', (_, props) => {
    const ops = opsOf(barcode({ showText: true, ...props }, { style: { color: '#00f' } }));
    expect(ops).toEqual([{ op: 'text', x: 66.69, y: 70, w: 0, h: 0, text: '#VALUE?', family: 'Arial', size: 12, color: '#00f', halign: 'left', valign: 'top', lineHeight: 1.2 }]);
  });
});

describe('linear barcodes fill their box', () => {
  /** The greyscale rows of one of our own PNGs: a single IDAT of unfiltered scanlines. */
  function pngRows(png: Uint8Array, width: number, height: number): Uint8Array[] {
    const view = new DataView(png.buffer, png.byteOffset);
    const idat = Buffer.from(png).indexOf('IDAT');
    const raw = inflateSync(png.subarray(idat + 4, idat + 4 + view.getUint32(idat - 4)));
    return Array.from({ length: height }, (_, y) => raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)));
  }

  test.each([
    ['code128', 'INV-0042', 'CODE-128:INV-0042', false],
    ['ean13', '590123412345', 'EAN-13:5901234123457', true],
    ['code39', 'AB-12', 'CODE-39:AB-12', false],
  ])('%s: bars from top to bottom, quiet zone left and right, read by zbarimg', (symbology, value, read, showText) => {
    const el = element('barcode', { value, symbology, module: 2, quietZone: 5, showText }, { w: 200, h: 60 });
    const doc = testDocument([band('detail', 100, { elements: [el] })], [dataset([{}])]);
    const { pages, manifest, assets } = rendered(doc);
    const bars = pages.pages[0].ops[0]!;
    // With the value shown, the bars stop above its line.
    expect(bars).toMatchObject({ op: 'barcode', w: 200, h: showText ? 60 - 14.4 : 60 });
    const { width, height } = manifest.assets[0]!;
    expect(height).toBe(Math.round((width * (bars.op === 'barcode' ? bars.h : 0)) / 200));
    const png = assets.get('ra1')!;
    const rows = pngRows(png, width, height);
    expect(rows.every((row) => Buffer.compare(row, rows[0]!) === 0)).toBe(true);
    expect([...rows[0]!.subarray(0, 10), ...rows[0]!.subarray(width - 10)].every((pixel) => pixel === 255)).toBe(true);
    expect(rows[0]![10]).toBe(0);
    const folder = mkdtempSync(join(tmpdir(), 'corvana-bars-'));
    try {
      writeFileSync(join(folder, 'bars.png'), png);
      const decoded = execFileSync('/usr/bin/zbarimg', ['-q', join(folder, 'bars.png')], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
      expect(decoded.trim()).toBe(read);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('pages, manifest and watermark', () => {
  const twoPages = (watermark?: Watermark) => {
    const doc = testDocument([
      band('page-header', 10, { elements: [text({ text: 'Page {PAGENUM} of {PAGECOUNT}' })] }),
      band('detail', 600, { elements: [element('line', { thickness: 1 })] }),
    ], [dataset([{}, {}])]);
    if (watermark) doc.page.watermark = watermark;
    return rendered(doc);
  };

  test('page numbers and count reach every band; page size rounded', () => {
    const { manifest, pages } = twoPages();
    expect(manifest).toEqual({ schemaVersion: 1, pageCount: 2, assets: [], generatedBy: 'corvana-web 1.0.1' });
    expect(pages.pages.map((page) => [page.width, page.height, page.ops[0].op === 'text' && page.ops[0].text])).toEqual([
      [793.7, 1000, 'Page 1 of 2'], [793.7, 1000, 'Page 2 of 2'],
    ]);
  });

  test.each([
    [{ text: 'CONCEPT' }, 0],
    [{ text: 'CONCEPT', placement: 'behind' as const }, 0],
    [{ text: 'CONCEPT', placement: 'front' as const }, -1],
  ])('watermark %j is op %i of every page', (watermark, at) => {
    for (const page of twoPages(watermark).pages.pages) {
      expect(page.ops.at(at)).toEqual({
        op: 'text', x: 0, y: 0, w: 793.7, h: 1000, text: 'CONCEPT', family: 'Arial', size: 96, bold: true, italic: false,
        color: '#808080', halign: 'center', valign: 'middle', rotation: -45, opacity: 0.3,
      });
      expect(page.ops).toHaveLength(3);
    }
  });

  test('watermark members override the defaults; the text is not a template; the size stays unrounded', () => {
    const op = twoPages({ text: '{PAGENUM}', fontSize: 40.125, bold: false, opacity: 0.5, rotation: 0, color: '#f00', fontFamily: 'Times New Roman' }).pages.pages[0].ops[0];
    expect(op).toMatchObject({ text: '{PAGENUM}', size: 40.125, bold: false, opacity: 0.5, rotation: 0, color: '#f00', family: 'Times New Roman' });
  });

  test('an element of an unknown kind fails the whole render; hidden ones are skipped', () => {
    const stray = element('gauge', {});
    const doc = testDocument([band('detail', 10, { elements: [element('line', { thickness: 1 }), stray] })], [dataset([{}])]);
    expect(renderReport(doc, { now: NOW })).toEqual({
      ok: false, error: { code: 'unknown-kind', message: "render: onbekend element-kind 'gauge' (registry, ADR 0005)" },
    });
    stray.visible = false;
    expect(renderReport(doc, { now: NOW }).ok).toBe(true);
  });

  test('added renderers draw new kinds and replace built-in ones; their ops are rounded too', () => {
    const doc = testDocument([band('detail', 10, { elements: [element('gauge', {}), element('line', { thickness: 1 })] })], [dataset([{}])]);
    const result = renderReport(doc, {
      now: NOW,
      renderers: {
        gauge: (_, { x, y }) => [{ op: 'rect', x: x + 0.123, y, w: 1, h: 1 }],
        line: () => [],
      },
    });
    expect(result.ok && result.value.pages.pages[0].ops).toEqual([{ op: 'rect', x: 10.12, y: 20, w: 1, h: 1 }]);
  });

  test('the outline: one entry per group header placed, by level, with its key as printed, page and top', () => {
    const [gh1, gf1] = groupBands(1, 'r');
    const [gh2, gf2] = groupBands(2, 'c');
    // Pages of 300 px: headers and footers of 20 px, details of 100 px.
    const bands = [gh1, gh2, band('detail', 100), gf2, gf1];
    const rows = [{ r: 'A', c: 1 }, { r: 'A', c: 1 }, { r: 'A', c: 2.5 }, { r: 'B', c: 2.5 }];
    const { pages } = rendered(testDocument(bands, [dataset(rows)], {}, 300));
    expect(pages.pages).toHaveLength(3);
    expect(pages.outline).toEqual([
      { level: 1, text: 'A', page: 1, y: 0 }, { level: 2, text: '1', page: 1, y: 20 }, { level: 2, text: '2.5', page: 1, y: 260 },
      { level: 1, text: 'B', page: 2, y: 140 }, { level: 2, text: '2.5', page: 2, y: 160 },
    ]);
    // A header left out by its print condition has no entry; a report without groups answers no outline.
    gh2.printWhen = 'false';
    expect(rendered(testDocument(bands, [dataset(rows)], {}, 300)).pages.outline?.map((entry) => entry.text)).toEqual(['A', 'B']);
    expect('outline' in rendered(testDocument([band('detail', 100)], [dataset(rows)])).pages).toBe(false);
  });

  test('an empty dataset still renders one page', () => {
    const doc = testDocument([band('detail', 10, { elements: [text({ text: '{x}' })] })], [dataset([])]);
    expect(rendered(doc).pages.pages).toEqual([{ width: 793.7, height: 1000, ops: [] }]);
  });
});
