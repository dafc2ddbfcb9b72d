import { describe, expect, test, vi } from 'vitest';
import { newDocument, type ReportDocument } from '../model';
import { createBrowserLibrary, createBrowserPersist, createBrowserTemplates, readActiveId } from './browserLibrary';
import { isDocUpdate } from './docChannel';
import { memoryStores } from './idbStores';

const named = (name: string, format: ReportDocument['page']['format'] = 'a4'): ReportDocument => {
  const doc = newDocument(name, '2026-01-01T00:00:00.000Z');
  return { ...doc, page: { ...doc.page, format } };
};
const record = (doc: unknown, savedAt: string, docVersion = 1) => ({ doc, docVersion, savedAt });

function filledStores() {
  const stores = memoryStores();
  stores.data.documents.set('a', record(named('Offerte', 'letter'), '2026-01-02T00:00:00Z'));
  stores.data.documents.set('b', record(named('  '), '2026-01-03T00:00:00Z'));
  stores.data.documents.set('tpl:inv', record(named('Factuur'), '2026-01-04T00:00:00Z'));
  stores.data.documents.set('junk', 'not a record');
  return stores;
}

describe('browser library', () => {
  test('lists the reports newest first, without templates, named by meta.name or the id', async () => {
    const library = createBrowserLibrary(filledStores());
    expect(await library.listSummaries()).toEqual([
      { id: 'b', name: 'b', savedAt: '2026-01-03T00:00:00Z', docVersion: 1, format: 'a4' },
      { id: 'a', name: 'Offerte', savedAt: '2026-01-02T00:00:00Z', docVersion: 1, format: 'letter' },
    ]);
  });

  test('rename sets the name in place; duplicate stores a named copy under a new id', async () => {
    const stores = filledStores();
    const library = createBrowserLibrary(stores);
    expect(await library.rename('a', 'Offerte 2026')).toBe('a');
    const copyId = await library.duplicate('a', 'Kopie');
    expect(copyId).toMatch(/^[0-9a-f-]{36}$/);
    const names = (await library.listSummaries()).map(summary => [summary.id === copyId ? 'copy' : summary.id, summary.name]);
    expect(names).toEqual(expect.arrayContaining([['a', 'Offerte 2026'], ['copy', 'Kopie']]));
    expect(await library.rename('missing', 'x')).toBeUndefined();
  });

  test('a removed report comes back from its record', async () => {
    const library = createBrowserLibrary(filledStores());
    const loaded = await library.loadDoc('a');
    expect(await library.remove('a')).toEqual({ id: 'a' });
    expect((await library.loadDoc('a')).ok).toBe(false);
    expect(await library.restore(loaded.ok ? loaded.value : undefined, 'a')).toEqual({ ok: true, value: undefined });
    const back = await library.loadDoc('a');
    expect(back.ok && back.value.doc.meta.name).toBe('Offerte');
  });

  test('free names are judged by the reports\' names', async () => {
    const stores = memoryStores();
    stores.data.documents.set('x1', record(named('Naamloos rapport'), ''));
    stores.data.documents.set('x2', record(named('Naamloos rapport 2'), ''));
    expect(await createBrowserLibrary(stores).uniqueStem('Naamloos rapport')).toBe('Naamloos rapport 3');
  });

  test('a stored record that no longer loads gives its loading error', async () => {
    const stores = memoryStores();
    stores.data.documents.set('bad', record({ schemaVersion: 99 }, ''));
    const loaded = await createBrowserLibrary(stores).loadDoc('bad');
    expect(!loaded.ok && loaded.error.code).toBe('newer-version');
  });
});

describe('browser persistence', () => {
  test('saves a record with its version and announces it; load reads it back', async () => {
    const stores = memoryStores();
    const announce = vi.fn();
    const persist = createBrowserPersist(stores, announce);
    expect(await persist.save('r1', named('Q1'), 42)).toEqual({ ok: true, value: undefined });
    expect(announce).toHaveBeenCalledWith('r1', 42);
    expect(stores.data.documents.get('r1')).toMatchObject({ docVersion: 42, savedAt: expect.stringMatching(/Z$/) });
    const loaded = await persist.load('r1');
    expect(loaded.ok && loaded.value?.doc.meta.name).toBe('Q1');
    expect(await persist.load('none')).toEqual({ ok: true, value: undefined });
  });

  test('a failed write is not announced', async () => {
    const stores = memoryStores();
    stores.put = async () => ({ ok: false, error: { code: 'storage-failed', message: 'IDB: transactie mislukt' } });
    const announce = vi.fn();
    expect(await createBrowserPersist(stores, announce).save('r1', named('Q1'), 1))
      .toEqual({ ok: false, error: { code: 'storage-failed', message: 'IDB: transactie mislukt' } });
    expect(announce).not.toHaveBeenCalled();
  });
});

describe('browser templates', () => {
  test('lists only "tpl:" records and reads them', async () => {
    const templates = createBrowserTemplates(filledStores());
    expect(await templates.listTemplates()).toEqual([{ id: 'tpl:inv', name: 'Factuur', savedAt: '2026-01-04T00:00:00Z' }]);
    const read = await templates.readTemplate('tpl:inv');
    expect(read.ok && read.value.meta.name).toBe('Factuur');
    expect(await templates.readTemplate('a'))
      .toEqual({ ok: false, error: { kind: 'CvnError', code: 'no-doc-json', message: 'template a bestaat niet' } });
  });
});

describe('active report', () => {
  test('a record under the old single key moves to an id of its own and becomes active', async () => {
    const stores = memoryStores();
    stores.data.meta.set('doc', record(named('Oud'), '2024-01-01T00:00:00Z'));
    const id = await readActiveId(stores);
    expect(stores.data.meta.has('doc')).toBe(false);
    expect(stores.data.meta.get('active')).toBe(id);
    expect(stores.data.documents.get(id!)).toMatchObject({ doc: { meta: { name: 'Oud' } } });
    expect(await readActiveId(stores)).toBe(id);
  });

  test('the old record stays when it cannot be moved', async () => {
    const stores = memoryStores();
    stores.data.meta.set('doc', record(named('Oud'), ''));
    stores.put = async () => ({ ok: false, error: { code: 'storage-failed', message: 'IDB: transactie mislukt' } });
    expect(await readActiveId(stores)).toBeUndefined();
    expect(stores.data.meta.has('doc')).toBe(true);
  });
});

test.each([
  [{ type: 'doc-update', docId: 'a', docVersion: 2, from: 'w' }, true],
  [{ type: 'doc-update', docId: 'a', docVersion: '2', from: 'w' }, false],
  [{ type: 'other', docId: 'a', docVersion: 2, from: 'w' }, false],
  [null, false],
])('channel message %j is a doc update: %s', (message, want) => expect(isDocUpdate(message)).toBe(want));
