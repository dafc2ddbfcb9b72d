import { describe, expect, test, vi } from 'vitest';
import { renderBarcodePng } from '../../engine/barcode';
import type { TextOp } from '../../engine/render';
import { newDocument, type Band, type ReportDocument, type ReportElement } from '../../model';
import { qrEncoderArrived } from './designBarcode';
import { designPage } from './designView';

const text = (id: string, props: Partial<{ text: string }>, extra: Partial<ReportElement> = {}): ReportElement =>
  ({ id, kind: 'text', x: 0, y: 0, w: 200, h: 20, visible: true, locked: false, props: { wrap: false, canGrow: false, ...props }, ...extra }) as ReportElement;

const band = (id: string, type: Band['type'], height: number, elements: ReportElement[], extra: Partial<Band> = {}): Band =>
  ({ id, type, height, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, elements, ...extra });

function report(bands: Band[]): ReportDocument {
  const doc = newDocument('Test', '2025-01-15T10:00:00Z');
  return {
    ...doc,
    page: { ...doc.page, unit: 'px', margins: { top: 30, right: 20, bottom: 30, left: 40 } },
    datasets: [{ id: 'orders', name: 'Orders', kind: 'manual', fields: [{ id: 'qty', type: 'number' }], rows: [{ qty: 3 }, { qty: 12 }] }],
    bands,
  };
}

const texts = (doc: ReportDocument, row = 0) =>
  designPage(doc, row, 0).ops.filter((op): op is TextOp => op.op === 'text').map(op => op.text);

describe('designPage', () => {
  test('stacks every band from the top margin, hidden ones included, inside the margins', () => {
    const page = designPage(report([
      band('a', 'report-header', 50, []), band('b', 'page-header', 20, [], { visible: false }), band('c', 'detail', 40, []),
    ]), 0, 0);
    expect(page.bands.map(({ band: b, top }) => [b.id, top])).toEqual([['a', 30], ['b', 80], ['c', 100]]);
    expect(page.left).toBe(40);
    expect(page.contentWidth).toBeCloseTo(page.width - 60);
  });

  test('prints texts on the example row; one the row cannot answer shows its template', () => {
    const doc = report([
      band('a', 'report-header', 50, [
        text('t1', { text: 'Total {SUM(qty)}' }), text('t2', { text: 'Year {$year} \\{x\\}' }), text('t3', { text: 'Static' }),
      ]),
      band('c', 'detail', 40, [
        text('t4', { text: '' }, { binding: { field: 'qty' }, y: 5 }), text('t5', { text: '' }, { binding: { field: 'missing' } }),
        text('t6', { text: 'gone' }, { visible: false }),
      ]),
    ]);
    expect(texts(doc)).toEqual(['Total 15', 'Year {$year} \\{x\\}', 'Static', '3', '{missing}']);
    expect(texts(doc, 1)).toContain('12');
    const bound = designPage(doc, 0, 0).ops.find((op): op is TextOp => op.op === 'text' && op.text === '3')!;
    expect(bound.y).toBeGreaterThanOrEqual(30 + 50 + 5);
  });

  test('resolves conditional styles on the example row, clamped into the rows', () => {
    const styled = text('t', { text: 'x' }, { conditions: [{ when: 'qty > 10', style: { color: '#ff0000' } }] } as Partial<ReportElement>);
    const doc = report([band('c', 'detail', 40, [styled])]);
    const colour = (row: number) => designPage(doc, row, 0).ops.find((op): op is TextOp => op.op === 'text')!.color;
    expect([colour(0), colour(1), colour(9)]).toEqual(['#000000', '#ff0000', '#ff0000']);
  });

  test('draws barcodes from generated images', () => {
    const code = { id: 'bc', kind: 'barcode', x: 0, y: 0, w: 120, h: 40, visible: true, locked: false,
      props: { value: 'ABC-1', symbology: 'code128', showText: false, module: 2, quietZone: 10 } } as unknown as ReportElement;
    const page = designPage(report([band('c', 'detail', 60, [code])]), 0, 0);
    const op = page.ops.find(o => o.op === 'barcode');
    expect(op && 'assetId' in op && page.assets.map(a => a.id).includes(op.assetId)).toBe(true);
  });

  test('draws a QR code as a box until its encoder is fetched, then as print draws it', async () => {
    const qr = { id: 'qr', kind: 'barcode', x: 5, y: 6, w: 80, h: 80, visible: true, locked: false,
      props: { value: 'badge:B-001', symbology: 'qr', showText: false, module: 2, quietZone: 4 } } as unknown as ReportElement;
    const doc = report([band('c', 'detail', 100, [qr])]);
    expect(designPage(doc, 0, 0).ops).toEqual([{ op: 'rect', x: 45, y: 36, w: 80, h: 80, fill: '#f4f4f4', stroke: '#c8c8c8', strokeWidth: 1 }]);
    await vi.waitFor(() => expect(qrEncoderArrived.value).toBe(true));
    const page = designPage(doc, 0, 0);
    const printed = renderBarcodePng('qr', 'badge:B-001', 2, 4);
    expect(page.ops).toMatchObject([{ op: 'barcode', x: 45, y: 36, w: 80, h: 80, assetId: page.assets[0].id }]);
    expect(printed.ok && page.assets[0].bytes).toEqual(printed.ok && printed.value.png);
  });

  test('keeps one drawing per visible element and marks bands whose print condition is false on the example row', () => {
    const doc = report([
      band('a', 'report-header', 50, [text('t1', { text: 'A' }), text('t2', { text: 'B' }, { visible: false })], { printWhen: 'qty > 10' }),
      band('c', 'detail', 40, [], { printWhen: '$missing > 1' }),
    ]);
    const page = designPage(doc, 0, 0);
    expect(page.drawings.map(d => [d.element.id, d.bandId, d.ops.length])).toEqual([['t1', 'a', 1]]);
    // An error value is no verdict, so it shows no marker.
    expect(page.bands.map(b => b.printWhenOff)).toEqual([true, false]);
    expect(designPage(doc, 1, 0).bands[0].printWhenOff).toBe(false);
  });

  test('totals see the example row\'s group, as in print; outside groups every row', () => {
    const groups = { ...report([]), datasets: [{ id: 'orders', name: 'Orders', kind: 'manual' as const,
      fields: [{ id: 'region', type: 'string' as const }, { id: 'qty', type: 'number' as const }],
      rows: [{ region: 'N', qty: 1 }, { region: 'N', qty: 2 }, { region: 'S', qty: 10 }] }] };
    const group = { level: 1, by: 'region', pairId: 'p1' };
    groups.bands = [
      band('h', 'report-header', 20, [text('all', { text: '{SUM(qty)}' })]),
      band('gh', 'group-header', 20, [text('head', { text: '{SUM(qty)}' })], { group }),
      band('d', 'detail', 20, [text('row', { text: '{COUNT()}' })]),
      band('gf', 'group-footer', 20, [text('foot', { text: '{REPORT_SUM(qty)} {SUM(qty)}' })], { group }),
    ];
    expect(texts(groups, 0)).toEqual(['13', '3', '2', '13 3']);
    expect(texts(groups, 2)).toEqual(['13', '10', '1', '13 10']);
  });

  test('an empty unbound text shows a placeholder here only; a bound field hidden by the own text is noted', () => {
    const doc = report([band('c', 'detail', 40, [
      text('empty', { text: '' }), text('both', { text: 'Own' }, { binding: { field: 'qty' } }),
    ])]);
    const ops = designPage(doc, 0, 0).drawings.map(d => d.ops.filter((op): op is TextOp => op.op === 'text').map(op => [op.text, op.color, op.italic]));
    expect(ops).toEqual([[['Lege tekst', '#8a8a8a', true]], [['Own', '#000000', undefined], ['qty niet getoond', '#8a8a8a', true]]]);
  });
});
