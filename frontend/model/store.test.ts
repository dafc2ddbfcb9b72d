import { describe, expect, test } from 'vitest';
import { createBand } from './bands';
import { newDocument } from './newDocument';
import { createDocumentStore } from './store';
import { FIXED_NOW, sampleDocument } from './testFixtures';

function storeWithClock(doc = sampleDocument()) {
  const clock = { t: Date.parse('2025-02-01T08:00:00Z') };
  const store = createDocumentStore({ now: () => clock.t });
  store.open(doc, { docVersion: 1 });
  return { store, clock };
}

const move = (dx: number, key?: string) => ['selection.move', { ids: ['text-1'], dx, dy: 0 }, { label: 'Element verplaatsen', coalesceKey: key }] as const;
const x = (store: ReturnType<typeof storeWithClock>['store']) => store.doc!.bands[0].elements[0].x;

describe('dispatch', () => {
  test('an effective command changes the document, stamps updatedAt, raises the version, sets dirty and notifies', () => {
    const { store } = storeWithClock();
    const before = store.doc!;
    let calls = 0;
    const stop = store.onChange(() => { calls += 1; });
    expect(store.dispatch(...move(5))).toEqual({ ok: true, value: undefined });
    expect(x(store)).toBe(5);
    expect(store.doc!.meta.updatedAt).toBe('2025-02-01T08:00:00.000Z');
    expect([store.docVersion, store.dirty, calls, store.undoLabel]).toEqual([2, true, 1, 'Element verplaatsen']);
    // Unchanged parts are shared with the previous document, and the previous one is untouched.
    expect(store.doc!.datasets).toBe(before.datasets);
    expect(before.bands[0].elements[0].x).toBe(0);
    stop();
    store.dispatch(...move(5));
    expect(calls).toBe(1);
  });

  test.each<[string, string, unknown, { code: string; message: string }]>([
    ['unknown command', 'element.explode', {}, { code: 'unknown-command', message: "Onbekend commando 'element.explode'" }],
    ['missing element', 'element.remove', { elementId: 'nope' }, { code: 'missing-element', message: "Onbekend element 'nope'" }],
  ])('%s is refused without any effect', (_name, command, args, error) => {
    const { store } = storeWithClock();
    const [doc, version] = [store.doc, store.docVersion];
    let calls = 0;
    store.onChange(() => { calls += 1; });
    expect(store.dispatch(command, args)).toEqual({ ok: false, error });
    expect([store.doc, store.docVersion, store.dirty, store.canUndo, calls]).toEqual([doc, version, false, false, 0]);
  });

  test('without a document every command is refused', () => {
    expect(createDocumentStore().dispatch(...move(1)).ok).toBe(false);
    expect(createDocumentStore().dispatch(...move(1))).toEqual({ ok: false, error: { code: 'no-document', message: 'Geen document geopend' } });
  });

  test('a command that changes nothing adds no step and keeps updatedAt', () => {
    const { store } = storeWithClock();
    const doc = store.doc;
    expect(store.dispatch('band.update', { bandId: 'b-rh', patch: { height: 40, visible: true } }).ok).toBe(true);
    expect(store.dispatch('style.update', { styleId: 'st-1', patch: { bold: true } }).ok).toBe(true);
    expect(store.dispatch('meta.update', { name: 'Facturen' }).ok).toBe(true);
    expect(store.dispatch('selection.move', { ids: ['text-1'], dx: 0, dy: 0 }).ok).toBe(true);
    expect([store.doc, store.canUndo, store.dirty, store.doc!.meta.updatedAt]).toEqual([doc, false, false, FIXED_NOW]);
  });

  test('locked data refuses dataset, parameter and relation commands only', () => {
    const { store } = storeWithClock();
    store.dataLocked = true;
    const locked = { ok: false, error: { code: 'data-locked', message: 'Gegevens zijn vergrendeld in deze modus.' } };
    expect(store.dispatch('dataset.update', { id: 'orders', patch: { name: 'X' } })).toEqual(locked);
    expect(store.dispatch('parameter.remove', { id: 'p-1' })).toEqual(locked);
    expect(store.dispatch('relation.remove', { id: 'rel-1' })).toEqual(locked);
    expect(store.dispatch('meta.update', { name: 'Nieuw' }).ok).toBe(true);
  });
});

describe('history', () => {
  test.each([[500, 1], [1000, 1], [1001, 2], [1500, 2]])('two moves with one key %i ms apart make %i step(s)', (gap, steps) => {
    const { store, clock } = storeWithClock();
    store.dispatch(...move(1, 'drag:1'));
    clock.t += gap;
    store.dispatch(...move(1, 'drag:1'));
    expect(store.undoLabels.length).toBe(steps);
  });

  test('a burst within the window is one step back to the state before it; other keys or none split it', () => {
    const { store, clock } = storeWithClock();
    for (let i = 0; i < 5; i++) { store.dispatch(...move(1, 'drag:1')); clock.t += 800; }
    expect(store.undoLabels).toEqual(['Element verplaatsen']);
    store.dispatch(...move(1, 'drag:2'));
    store.dispatch(...move(1));
    store.dispatch(...move(1));
    expect(store.undoLabels.length).toBe(4);
    expect(store.undoSteps(4)).toBe(true);
    expect(x(store)).toBe(0);
  });

  test('depth 100: the 101st step drops the oldest; undoSteps takes 1..size only', () => {
    const { store } = storeWithClock();
    for (let i = 0; i < 101; i++) store.dispatch(...move(1));
    expect(store.undoLabels.length).toBe(100);
    expect(store.undoSteps(0)).toBe(false);
    expect(store.undoSteps(101)).toBe(false);
    expect(x(store)).toBe(101);
    let calls = 0;
    store.onChange(() => { calls += 1; });
    expect(store.undoSteps(100)).toBe(true);
    expect([x(store), calls, store.canUndo, store.redoLabel]).toEqual([1, 1, false, 'Element verplaatsen']);
  });

  test('undo and redo move steps across, and a new command clears redo and forgets the merge key', () => {
    const { store, clock } = storeWithClock();
    store.dispatch(...move(1, 'k'));
    store.dispatch('meta.update', { name: 'Twee' }, { label: 'Naam' });
    expect(store.undo()).toBe(true);
    expect([store.doc!.meta.name, store.redoLabel, store.undoLabel]).toEqual(['Facturen', 'Naam', 'Element verplaatsen']);
    expect(store.redo()).toBe(true);
    expect(store.doc!.meta.name).toBe('Twee');
    expect(store.redo()).toBe(false);
    store.undo();
    clock.t += 10;
    store.dispatch(...move(1, 'k'));
    expect([store.canRedo, store.undoLabels.length]).toEqual([false, 2]);
  });
});

describe('open, replace, close', () => {
  test('open normalises a copy and resets history and dirty; replace does not normalise', () => {
    const { store } = storeWithClock();
    store.dispatch(...move(1));
    const input = { ...newDocument('x', FIXED_NOW), bands: [createBand('detail')] };
    store.open(input, { docVersion: 7 });
    expect(store.doc!.bands.map(b => b.type)).toEqual(['report-header', 'page-header', 'detail', 'page-footer', 'report-footer']);
    expect([store.docVersion, store.dirty, store.canUndo, input.bands.length]).toEqual([7, false, false, 1]);
    store.replace(input, 8);
    expect(store.doc!.bands.length).toBe(1);
    expect(store.doc).not.toBe(input);
  });

  test('snapshot is a deep, changeable copy; markSaved and close clear dirty', () => {
    const { store } = storeWithClock();
    store.dispatch(...move(1));
    const copy = store.snapshot()!;
    copy.bands[0].elements[0].x = 99;
    expect(x(store)).toBe(1);
    store.markSaved();
    expect(store.dirty).toBe(false);
    store.dispatch(...move(1));
    store.close();
    expect([store.doc, store.dirty, store.canUndo, store.snapshot()]).toEqual([undefined, false, false, undefined]);
  });
});
