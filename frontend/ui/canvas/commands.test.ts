import { describe, expect, test } from 'vitest';
import { band, box } from './testBands';
import { createMergeKeys } from './mergeKeys';
import { nudgeCommand } from './nudging';
import { addedIds, copyEntries, duplicateCommands, entriesForDocument, pasteCommands } from './clipboard';
import type { ReportElement } from '../../model';
import { scaleSelection } from './scaling';
import { createDocumentStore, newDocument } from '../../model';

describe('merge keys and nudging', () => {
  test('each gesture numbers its own key', () => {
    const key = createMergeKeys();
    expect([key('paste'), key('drag', 'a'), key('paste')]).toEqual(['paste:1', 'drag:a:2', 'paste:3']);
  });
  const items = [{ element: box('a', 0, 5, 10, 10), bandHeight: 20 }, { element: box('b', 50, 0, 10, 10, true), bandHeight: 20 }];
  test.each([
    ['ArrowRight', true, { dx: 10, dy: 0 }],
    ['ArrowDown', true, { dx: 0, dy: 5 }], // bounded by the band
    ['ArrowLeft', false, undefined], // already at the left edge
    ['KeyA', false, undefined],
  ])('%s with Shift %s', (key, shift, want) => {
    const c = nudgeCommand(key, shift, items, 700);
    expect(c && { dx: (c.args as { dx: number }).dx, dy: (c.args as { dy: number }).dy }).toEqual(want);
    if (c) expect(c).toMatchObject({ name: 'selection.move', label: 'history.move', mergeKey: 'nudge' });
  });
  test('three quick nudges are one undo step', () => {
    const store = createDocumentStore({ now: () => 1000 });
    store.open(newDocument('x', '2025-01-15T10:00:00Z'));
    const bandId = store.doc!.bands[0].id;
    const el = box('shape-1', 10, 10, 10, 10);
    store.dispatch('element.add', { bandId, element: el });
    const before = store.undoLabels.length;
    for (let i = 0; i < 3; i++) {
      const c = nudgeCommand('ArrowRight', false, [{ element: el, bandHeight: 1000 }], 700)!;
      store.dispatch(c.name, c.args, { label: c.label, coalesceKey: c.mergeKey });
    }
    expect(store.undoLabels.length).toBe(before + 1);
  });
});

describe('paste and duplicate', () => {
  const bands = () => [band('b1', 40, [box('shape-a', 10, 10, 20, 10), box('shape-z', 690, 25, 10, 10)]), band('b2', 30)];
  let n = 0;
  const makeId = () => `shape-new${++n}`;
  test('every paste offsets from the copied elements by 8 px, clamped into the band', () => {
    const clip = copyEntries(bands(), ['shape-a', 'shape-z']);
    const first = pasteCommands(clip, bands(), undefined, 700, 'paste:1', makeId);
    const second = pasteCommands(clip, bands(), undefined, 700, 'paste:2', makeId);
    const at = (c: typeof first) => c.map(x => { const e = (x.args as { element: { x: number; y: number } }).element; return [e.x, e.y]; });
    expect(at(first)).toEqual([[18, 18], [690, 30]]);
    expect(at(second)).toEqual(at(first));
    expect(first[0]).toMatchObject({ name: 'element.add', label: 'history.paste', mergeKey: 'paste:1', args: { bandId: 'b1' } });
    expect(new Set(addedIds([...first, ...second])).size).toBe(4);
  });
  test('a gone band sends the copy to the active band, else the first', () => {
    const clip = [{ bandId: 'gone', element: box('shape-a', 0, 0, 5, 5) }];
    expect(pasteCommands(clip, bands(), 'b2', 700, 'paste:1', makeId)[0].args).toMatchObject({ bandId: 'b2' });
    expect(pasteCommands(clip, bands(), undefined, 700, 'paste:1', makeId)[0].args).toMatchObject({ bandId: 'b1' });
    expect(duplicateCommands(bands(), ['shape-a'], 700, 'duplicate:3', makeId)[0]).toMatchObject({ label: 'history.duplicate', mergeKey: 'duplicate:3' });
  });
});

test('pasted into a report that lacks its binding, style or image, an element goes in without them, named', () => {
  const store = createDocumentStore({ now: () => 1000 });
  const target = newDocument('other', '2025-01-15T10:00:00Z');
  target.datasets.push({ id: 'orders', name: 'Orders', kind: 'manual', fields: [{ id: 'qty', type: 'number' }], rows: [] });
  store.open(target);
  const bandId = store.doc!.bands[2]!.id;
  const element = (id: string, kind: string, props: object, extra: object = {}) =>
    ({ id, kind, x: 0, y: 0, w: 50, h: 20, visible: true, locked: false, props, ...extra }) as ReportElement;
  const clip = [
    { bandId, element: element('text-kept', 'text', { text: '', wrap: true, canGrow: false }, { binding: { field: 'qty' } }) },
    { bandId, element: element('text-gone', 'text', { text: '', wrap: true, canGrow: false }, { binding: { field: 'klant' }, style: 'st-title' }) },
    { bandId, element: element('text-set', 'text', { text: 'x', wrap: true, canGrow: false }, { binding: { dataset: 'lines', field: 'qty' } }) },
    { bandId, element: element('image-a', 'image', { assetId: 'logo', fit: 'contain' }) },
  ];
  const { entries, dropped } = entriesForDocument(clip, store.doc!, undefined);
  expect(dropped).toEqual(['klant', 'st-title', 'qty', 'logo']);
  expect(entries.map(e => [e.element.binding?.field, e.element.style])).toEqual([['qty', undefined], [undefined, undefined], [undefined, undefined], [undefined, undefined]]);
  for (const command of pasteCommands(entries, store.doc!.bands, undefined, 700, 'paste:9')) {
    expect(store.dispatch(command.name, command.args).ok).toBe(true);
  }
  expect(store.doc!.bands[2]!.elements.map(e => e.kind === 'image' ? e.props.assetId : e.binding?.field)).toEqual(['qty', undefined, undefined, 'placeholder']);
});

describe('scale selection', () => {
  const els = [box('a', 10, 10, 20, 10), box('b', 30, 20, 20, 10)];
  test('positions keep their proportion from the box corner', () => {
    const r = scaleSelection(els, { w: 80 });
    expect(r.ok && (r.value.args as { updates: unknown[] }).updates).toEqual([
      { elementId: 'a', patch: { x: 10, y: 10, w: 40, h: 10 } },
      { elementId: 'b', patch: { x: 50, y: 20, w: 40, h: 10 } },
    ]);
  });
  test.each([[{ w: 0 }], [{ h: Number.NaN }], [{ w: 1 }]])('%j is refused', size =>
    expect(scaleSelection(els, size)).toMatchObject({ ok: false, error: { code: 'invalid-args' } }));
});
