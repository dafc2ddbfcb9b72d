import { describe, expect, test } from 'vitest';
import type { Asset } from '../model';
import { opParts } from './opsToHtml';
import { pageRule } from './pageSize';
import { printDocument, printDocumentInSlices, styleText } from './printDocument';
import { pdfSources } from './imageSources';
import type { RenderedPage, RenderOp } from './types';

const SANS = "'Liberation Sans', Arial, 'Helvetica Neue', sans-serif";
const documentAssets: Asset[] = [
  { id: 'scan', mime: 'application/pdf', data: 'JVBERi0=' },
  { id: 'odd', mime: 'image/png" onload="alert(1)', data: 'AA==' },
  { id: 'empty', mime: 'image/png' },
];
const generated = [{ id: 'ra1', bytes: new Uint8Array([1, 2, 3]) }];
const pages: RenderedPage[] = [
  {
    width: 1122.52, height: 793.7, ops: [
      { op: 'text', x: 10, y: 20, w: 0, h: 0, text: '#NAME? & <b>', family: 'Arial', size: 10, color: '#000', halign: 'left', valign: 'top', lineHeight: 1.2 },
      { op: 'barcode', x: 0, y: 40, w: 100, h: 30, assetId: 'ra1' },
      { op: 'rect', x: 0, y: 0, w: 5, h: 5, fill: 'red;background:url(x)' },
    ],
  },
  {
    width: 1122.52, height: 793.7, ops: [
      { op: 'image', x: 1, y: 2, w: 3, h: 4, assetId: 'scan', fit: 'contain' },
      { op: 'image', x: 1, y: 2, w: 3, h: 4, assetId: 'odd', fit: 'fill' },
      { op: 'image', x: 1, y: 2, w: 3, h: 4, assetId: 'empty', fit: 'fill' },
    ],
  },
];

// The looks become classes in order of first use; the barcode and the second image share c1. Each op is a
// block placed by its margins; the placeholder's border would be painted under the images it follows, so it
// opens a layer.
const expected = [
  '<!doctype html>',
  '<html>',
  '<head>',
  '<meta charset="utf-8">',
  '<title>Omzet &amp; marge &lt;2026&gt;</title>',
  '<style>',
  '@page { size: 297mm 210mm; margin: 0 }',
  'html, body { margin: 0; padding: 0; background: #fff }',
  '.cvn-print-page { position: relative; overflow: hidden; contain: strict; content-visibility: auto; page-break-after: always; break-after: page }',
  '.cvn-print-page:last-child { page-break-after: auto; break-after: auto }',
  '.cvn-print-page img { display: block }',
  ':where(.cvn-print-page div) { display: flow-root }',
  '.cvn-print-layer { position: relative; height: 0 }',
  `.c0 { font-family: ${SANS}; font-size: 10px; line-height: 12px; color: #000; text-align: left; white-space: pre; overflow: visible; height: 0 }`,
  '.c1 { object-fit: fill }',
  '.c2 {}',
  '.c3 { object-fit: contain }',
  '.c4 { border: 1px dashed #999; box-sizing: border-box }',
  '</style>',
  '</head>',
  '<body>',
  '<div class="cvn-print-page" style="width: 1122.52px; height: 793.7px">'
    + '<div class="c0" style="margin:20px 0 -20px 10px;width:max-content">#NAME? &amp; &lt;b&gt;</div>'
    + '<img class="c1" style="margin:40px 0 -70px 0;width:100px;height:30px" src="data:image/png;base64,AQID" alt="">'
    + '<div class="c2" style="margin:0 0 -5px 0;width:5px;height:5px"></div>'
    + '</div>',
  '<div class="cvn-print-page" style="width: 1122.52px; height: 793.7px">'
    + '<img class="c3" style="margin:2px 0 -6px 1px;width:3px;height:4px" src="data:application/pdf;base64,JVBERi0=" alt="">'
    + '<img class="c1" style="margin:2px 0 -6px 1px;width:3px;height:4px" src="data:image/png&quot; onload=&quot;alert(1);base64,AA==" alt="">'
    + '<div class="cvn-print-layer"><div class="c4" style="margin:2px 0 -6px 1px;width:3px;height:4px"></div></div>'
    + '</div>',
  '</body>',
  '</html>',
  '',
].join('\n');

describe('printDocument', () => {
  const input = { pages, title: 'Omzet & marge <2026>', assets: { generated, document: documentAssets } };

  test('a two-page report, text by text', async () => {
    expect(printDocument(input)).toBe(expected);
    expect(await printDocumentInSlices(input, 0)).toBe(expected);
  });

  test('no pages: A4 paper and an empty body', () => {
    const html = printDocument({ pages: [], title: '', assets: { generated: [], document: [] } });
    expect(html).toContain('\n@page { size: 210mm 297mm; margin: 0 }\n');
    expect(html).toContain('\n<body>\n</body>\n</html>\n');
  });

  // Every op prints with the look the preview gives it; a one-line text only trades its flex box for a block
  // of no height, and where it sits is the placement's business.
  test('each box keeps the look of the preview', () => {
    const text = { op: 'text', x: 1.5, y: 2, w: 50, h: 14.4, text: 'a', family: 'Arial', size: 12, color: '#333', halign: 'left', valign: 'top', lineHeight: 1.2 } as const;
    const ops: RenderOp[] = [
      text, { ...text, y: 30 }, { ...text, halign: 'right', valign: 'bottom', bold: true, italic: true, underline: true },
      { ...text, family: 'Courier New', rotation: 90, opacity: 0.5, w: 0 }, { ...text, halign: 'center', valign: 'middle', lineHeight: undefined },
      { op: 'rect', x: 1, y: 2, w: 30, h: 40, fill: '#eee', stroke: 'red', strokeWidth: 2, radius: 4 },
      { op: 'ellipse', x: 1, y: 2, w: 30, h: 40, fill: 'rgb(0, 128, 255)' },
      { op: 'line', x1: 30, y1: 40, x2: 0, y2: 0, color: '#000', thickness: 2 },
      { op: 'line', x1: 0, y1: 0, x2: 0, y2: 50, color: 'blue', thickness: 1, dash: [4, 3] },
      { op: 'image', x: 0, y: 0, w: 10, h: 20, assetId: 'scan', fit: 'cover' },
      { op: 'image', x: 0, y: 0, w: 10, h: 20, assetId: 'empty', fit: 'fill' },
    ];
    const html = printDocument({ pages: [{ width: 100, height: 100, ops }], title: '', assets: { generated: [], document: documentAssets } });
    const rules = new Map([...html.matchAll(/^\.(c\d+) \{ ?(.*?) ?\}$/gm)].map(([, name, body]) => [name, body]));
    const boxes = [...html.matchAll(/<(?:div|img) class="(c\d+)" style="([^"]*)"/g)];
    expect(boxes).toHaveLength(ops.length);
    const resolve = pdfSources({ generated: [], document: documentAssets });
    const flexBox = /^display: flex; justify-content: [a-z-]+; align-items: [a-z-]+; /;
    boxes.forEach(([, name, place], i) => {
      const { kind, geometry, look } = opParts(ops[i], resolve);
      const extra = kind === 'placeholder' ? 'border: 1px dashed #999; box-sizing: border-box' : '';
      const preview = [styleText(look), extra].filter(part => part !== '').join('; ');
      const printed = rules.get(name) ?? '';
      if (place.startsWith('position:absolute')) {
        expect(place, JSON.stringify(ops[i])).toBe(`position:absolute;${styleText(geometry).replaceAll(': ', ':').replaceAll('; ', ';')}`);
        expect(printed).toBe(preview);
      } else {
        expect(printed, JSON.stringify(ops[i])).toBe(printed.endsWith('; height: 0') ? `${preview.replace(flexBox, '')}; height: 0` : preview);
      }
    });
    expect(boxes[0][1]).toBe(boxes[1][1]);
    expect(new Set(boxes.slice(1, 5).map(box => box[1])).size).toBe(4);
  });
});

describe('paper size', () => {
  test.each([
    [[{ width: 793.7, height: 1122.52, ops: [] }], '@page { size: 210mm 297mm; margin: 0 }'],
    [[{ width: 1122.52, height: 793.7, ops: [] }, { width: 10, height: 10, ops: [] }], '@page { size: 297mm 210mm; margin: 0 }'],
    [[{ width: 816, height: 1056, ops: [] }], '@page { size: 215.9mm 279.4mm; margin: 0 }'],
  ] as [RenderedPage[], string][])('%#', (input, rule) => expect(pageRule(input)).toBe(rule));
});
