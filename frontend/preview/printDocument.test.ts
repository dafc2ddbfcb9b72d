import { describe, expect, test } from 'vitest';
import type { Asset } from '../model';
import { pageRule } from './pageSize';
import { printDocument } from './printDocument';
import type { RenderedPage } from './types';

const SANS = "'Liberation Sans', Arial, 'Helvetica Neue', sans-serif";
const documentAssets: Asset[] = [
  { id: 'scan', mime: 'application/pdf', data: 'JVBERi0=' },
  { id: 'odd', mime: 'image/png" onload="alert(1)', data: 'AA==' },
  { id: 'empty', mime: 'image/png' },
];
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

const expected = [
  '<!doctype html>',
  '<html>',
  '<head>',
  '<meta charset="utf-8">',
  '<title>Omzet &amp; marge &lt;2026&gt;</title>',
  '<style>',
  '@page { size: 297mm 210mm; margin: 0 }',
  'html, body { margin: 0; padding: 0; background: #fff }',
  '.cvn-print-page { position: relative; overflow: hidden; page-break-after: always; break-after: page }',
  '.cvn-print-page:last-child { page-break-after: auto; break-after: auto }',
  '.cvn-print-page img { display: block }',
  '</style>',
  '</head>',
  '<body>',
  '<div class="cvn-print-page" style="width: 1122.52px; height: 793.7px">'
    + `<div style="position: absolute; left: 10px; top: 20px; width: max-content; height: 0px; display: flex; justify-content: flex-start; align-items: flex-start; font-family: ${SANS}; font-size: 10px; line-height: 12px; color: #000; text-align: left; white-space: pre; overflow: visible">#NAME? &amp; &lt;b&gt;</div>`
    + '<img style="position: absolute; left: 0px; top: 40px; width: 100px; height: 30px; object-fit: fill" src="data:image/png;base64,AQID" alt="">'
    + '<div style="position: absolute; left: 0px; top: 0px; width: 5px; height: 5px"></div>'
    + '</div>',
  '<div class="cvn-print-page" style="width: 1122.52px; height: 793.7px">'
    + '<img style="position: absolute; left: 1px; top: 2px; width: 3px; height: 4px; object-fit: contain" src="data:application/pdf;base64,JVBERi0=" alt="">'
    + '<img style="position: absolute; left: 1px; top: 2px; width: 3px; height: 4px; object-fit: fill" src="data:image/png&quot; onload=&quot;alert(1);base64,AA==" alt="">'
    + '<div style="position: absolute; left: 1px; top: 2px; width: 3px; height: 4px; border: 1px dashed #999; box-sizing: border-box"></div>'
    + '</div>',
  '</body>',
  '</html>',
  '',
].join('\n');

describe('printDocument', () => {
  test('a two-page report, text by text', () => {
    const html = printDocument({
      pages, title: 'Omzet & marge <2026>',
      assets: { generated: [{ id: 'ra1', bytes: new Uint8Array([1, 2, 3]) }], document: documentAssets },
    });
    expect(html).toBe(expected);
  });

  test('no pages: A4 paper and an empty body', () => {
    const html = printDocument({ pages: [], title: '', assets: { generated: [], document: [] } });
    expect(html).toContain('\n@page { size: 210mm 297mm; margin: 0 }\n');
    expect(html).toContain('\n<body>\n</body>\n</html>\n');
  });
});

describe('paper size', () => {
  test.each([
    [[{ width: 793.7, height: 1122.52, ops: [] }], '@page { size: 210mm 297mm; margin: 0 }'],
    [[{ width: 1122.52, height: 793.7, ops: [] }, { width: 10, height: 10, ops: [] }], '@page { size: 297mm 210mm; margin: 0 }'],
    [[{ width: 816, height: 1056, ops: [] }], '@page { size: 215.9mm 279.4mm; margin: 0 }'],
  ] as [RenderedPage[], string][])('%#', (input, rule) => expect(pageRule(input)).toBe(rule));
});
