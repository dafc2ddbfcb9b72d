import { signal } from '@preact/signals';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { createDocumentStore, newDocument, ok, fail, type ReportDocument, type Result } from '../model';
import { startAutosave } from './autosave';
import type { DocPersist } from './libraryTypes';
import type { SaveState } from './session';

function setup(answers: Array<Result<void>> = [], idOf: () => string | undefined = () => 'r1') {
  const store = createDocumentStore();
  store.open(newDocument('Q1', '2026-01-01T00:00:00.000Z'));
  const writes: Array<{ id: string; name: string; version: number }> = [];
  const persist: DocPersist = {
    async save(docId, doc, docVersion) {
      writes.push({ id: docId, name: doc.meta.name, version: docVersion });
      return answers.shift() ?? ok(undefined);
    },
    load: async () => ok(undefined),
  };
  const state = signal<SaveState>('idle');
  const autosave = startAutosave(store, persist, idOf, state);
  const rename = (name: string) => store.dispatch('meta.update', { name });
  return { store, writes, state, autosave, rename };
}

beforeEach(() => { vi.useFakeTimers(); });
afterEach(() => { vi.useRealTimers(); });

describe('autosave', () => {
  test('writes once 300 ms pass without a further change', async () => {
    const { writes, state, rename, store } = setup();
    rename('A');
    await vi.advanceTimersByTimeAsync(200);
    rename('AB');
    expect(state.value).toBe('pending');
    await vi.advanceTimersByTimeAsync(299);
    expect(writes).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(writes).toEqual([{ id: 'r1', name: 'AB', version: store.docVersion }]);
    expect(state.value).toBe('saved');
  });

  test('opening, marking saved and refused commands write nothing', async () => {
    const { writes, state, store } = setup();
    store.open(newDocument('Q2', '2026-01-01T00:00:00.000Z') as ReportDocument);
    store.markSaved();
    store.dispatch('band.update', { bandId: 'missing', patch: {} });
    await vi.advanceTimersByTimeAsync(1000);
    expect(writes).toEqual([]);
    expect(state.value).toBe('idle');
  });

  test('a failed write sets the error state and the next change tries again', async () => {
    const { writes, state, rename } = setup([fail({ code: 'storage-failed', message: 'cannot write file' })]);
    rename('A');
    await vi.advanceTimersByTimeAsync(300);
    expect(state.value).toBe('error');
    rename('B');
    await vi.advanceTimersByTimeAsync(300);
    expect(writes.map(write => write.name)).toEqual(['A', 'B']);
    expect(state.value).toBe('saved');
  });

  test('flush writes a waiting change at once; stop writes it rather than dropping it', async () => {
    const first = setup();
    first.rename('A');
    await first.autosave.flush();
    expect(first.writes.map(write => write.name)).toEqual(['A']);

    const second = setup();
    second.rename('B');
    second.autosave.stop();
    await vi.advanceTimersByTimeAsync(0);
    second.rename('C');
    await vi.advanceTimersByTimeAsync(1000);
    expect(second.writes.map(write => write.name)).toEqual(['B']);
  });

  test('a report without an id is not written', async () => {
    const { writes, rename } = setup([], () => undefined);
    rename('A');
    await vi.advanceTimersByTimeAsync(1000);
    expect(writes).toEqual([]);
  });
});
