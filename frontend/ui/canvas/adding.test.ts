import { describe, expect, test } from 'vitest';
import { marginPx, newDocument, type ReportDocument } from '../../model';
import { clickAddPlan, dropAddPlan, type AddSource } from './adding';
import { acceptsDrag, dropSource } from './dragFormats';
import { band, box } from './testBands';

function doc(bands = [band('b1', 40), band('b2', 100, [box('s', 0, 0, 10, 10)])]): ReportDocument {
  return { ...structuredClone(newDocument('t', '2026-01-01T00:00:00Z')), bands };
}
const added = (p: ReturnType<typeof clickAddPlan>) => p.commands.at(-1)!.args as { bandId: string; element: { x: number; y: number; props: { text?: string } } };

describe('adding by toolbox click', () => {
  test('goes into the active band, else the first, centred on the viewport centre and clamped', () => {
    const d = doc();
    const left = marginPx(d.page, 'left'), top = marginPx(d.page, 'top');
    const centre = { x: left + 300, y: top + 40 + 50 };
    const plan = clickAddPlan(d, { kind: 'shape' }, 'b2', centre, 'add:1');
    expect(added(plan)).toMatchObject({ bandId: 'b2', element: { x: 250, y: 20 } });
    expect(plan.commands[0]).toMatchObject({ name: 'element.add', label: 'history.addElement', mergeKey: 'add:1' });
    // The first band is only 40 high: the 60 px shape is clamped to its top.
    expect(added(clickAddPlan(d, { kind: 'shape' }, 'gone', centre, 'k'))).toMatchObject({ bandId: 'b1', element: { x: 250, y: 0 } });
  });
  test('without a known centre it goes to (12, 12)', () => {
    expect(added(clickAddPlan(doc(), { kind: 'text' }, undefined, undefined, 'k')).element).toMatchObject({ x: 12, y: 12 });
  });
  test('a report without bands first gets an 80 px report header in the same undo step', () => {
    const plan = clickAddPlan(doc([]), { kind: 'barcode' }, undefined, undefined, 'add:3');
    expect(plan.commands.map(c => [c.name, c.mergeKey])).toEqual([['band.add', 'add:3'], ['element.add', 'add:3']]);
    expect(plan.commands[0].args).toMatchObject({ band: { type: 'report-header', height: 80, id: plan.bandId } });
  });
  test('a chart grows a band lower than itself to hold it, in the same undo step; other kinds leave the band as it is', () => {
    const plan = clickAddPlan(doc(), { kind: 'chart' }, 'b1', undefined, 'add:4');
    expect(plan.commands.map(c => [c.name, c.args, c.mergeKey])).toEqual([
      ['band.update', { bandId: 'b1', patch: { height: 212 } }, 'add:4'], ['element.add', added(plan), 'add:4'],
    ]);
    expect(clickAddPlan(doc(), { kind: 'shape' }, 'b1', undefined, 'k').commands.map(c => c.name)).toEqual(['element.add']);
  });
});

describe('adding by drop', () => {
  test.each<[AddSource, string, number]>([
    [{ kind: 'text' }, '', 140],
    [{ field: { dataset: 'ds', field: 'klant' } }, '{klant}', 140],
    [{ formula: 'total' }, '{@total}', 140],
  ])('%j drops a text with %j', (source, text) => {
    const plan = dropAddPlan(doc(), source, band('b2', 100), { x: 30.123, y: 20 }, 'k');
    expect(added(plan).element).toMatchObject({ x: 30.12, y: 20, props: { text } });
  });
  test('the drop point is clamped into the page width and the band height', () => {
    const d = doc();
    const pageWidth = 794; // A4 portrait at 96 dpi
    const plan = dropAddPlan(d, { kind: 'shape' }, d.bands[1], { x: 5000, y: 90 }, 'k');
    expect(added(plan).element).toMatchObject({ y: 40 });
    expect(added(plan).element.x).toBeCloseTo(pageWidth - 100, 0);
  });
});

describe('drag formats', () => {
  const data = (format: string, text: string) => ({ types: [format], getData: (t: string) => (t === format ? text : '') });
  test.each([
    [data('application/x-corvana-kind', 'barcode'), { kind: 'barcode' }],
    [data('application/x-corvana-kind', 'table'), undefined],
    [data('application/x-corvana-field', '{"dataset":"ds","field":"nr"}'), { field: { dataset: 'ds', field: 'nr' } }],
    [data('application/x-corvana-field', '{"dataset":"ds"'), undefined],
    [data('application/x-corvana-formula', 'total'), { formula: 'total' }],
    [data('text/plain', 'text'), undefined],
  ])('%j', (drag, want) => expect(dropSource(drag)).toEqual(want));
  test('only the agreed formats are accepted while dragging', () => {
    expect([acceptsDrag(['text/plain', 'application/x-corvana-formula']), acceptsDrag(['Files'])]).toEqual([true, false]);
  });
});
