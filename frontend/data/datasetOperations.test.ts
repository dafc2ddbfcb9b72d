import { describe, expect, test } from 'vitest';
import { createDocumentStore, newDocument, type Dataset, type DocumentStore, type RestSource } from '../model';
import { sampleDocument } from '../model/testFixtures';
import { importDataset } from './importDataset';
import { setFieldType } from './fieldType';
import { addField, addRow, editManualCell, removeField, removeRow } from './manualEdits';
import { countDatasetReferences, removeDataset } from './removeDataset';
import { addRestSource, editRestSource, previewRestSource, refreshRestSource } from './restOperations';

const NOW = new Date('2025-03-01T12:00:00.000Z');

function openStore(datasets: Dataset[] = [], clock = { t: 0 }): DocumentStore {
  const store = createDocumentStore({ now: () => clock.t });
  const doc = newDocument('Rapport', '2025-01-15T10:00:00Z');
  doc.datasets = datasets;
  store.open(doc);
  return store;
}

const csvLines = (n: number) => ['nr;naam', ...Array.from({ length: n }, (_, i) => `${i};n${i}`)].join('\n');

describe('importing text', () => {
  test('a CSV import is one undoable step that adds the typed dataset with its source', () => {
    const store = openStore();
    const done = importDataset(store, { kind: 'csv', text: 'nr;bedrag\n1;2.5\n2;', name: '  Orders ' }, NOW);
    expect(done).toEqual({ ok: true, value: { datasetId: expect.stringMatching(/^ds-[0-9a-f]{8}$/), notices: [{ key: 'feedback.datasetAdded', values: { name: 'Orders' } }] } });
    expect(store.doc!.datasets[0]).toMatchObject({
      name: 'Orders', kind: 'csv', fetchedAt: '2025-03-01T12:00:00.000Z', source: { kind: 'csv', delimiter: ',', hasHeader: true },
      fields: [{ id: 'nr', type: 'number' }, { id: 'bedrag', type: 'number' }], rows: [{ nr: 1, bedrag: 2.5 }, { nr: 2, bedrag: null }],
    });
    expect(store.undoLabels).toEqual(['history.datasetAdd']);
    store.undo();
    expect(store.doc!.datasets).toEqual([]);
  });

  test('csv and json imports keep the first 10000 rows and say so; manual imports keep all', () => {
    const store = openStore();
    const csv = importDataset(store, { kind: 'csv', text: csvLines(10001), name: '' });
    expect(csv.ok && csv.value.notices[0]).toEqual({ key: 'data.truncated', values: { n: 10000 } });
    const json = importDataset(store, { kind: 'json', text: JSON.stringify(Array.from({ length: 12000 }, (_, i) => ({ i }))), name: 'J', rootPath: '' });
    expect(json.ok && json.value.notices.map(n => n.key)).toEqual(['data.truncated', 'feedback.datasetAdded']);
    importDataset(store, { kind: 'manual', text: csvLines(10001), name: 'M' });
    expect(store.doc!.datasets.map(d => [d.name, d.kind, d.rows.length, d.source])).toEqual([
      ['Dataset', 'csv', 10000, { kind: 'csv', delimiter: ',', hasHeader: true }],
      ['J', 'json', 10000, { kind: 'json' }],
      ['M', 'manual', 10001, undefined],
    ]);
  });

  test('a blank manual import gives an empty dataset', () => {
    const store = openStore();
    importDataset(store, { kind: 'manual', text: ' \n ', name: 'Handmatig' });
    expect(store.doc!.datasets[0]).toMatchObject({ name: 'Handmatig', kind: 'manual', fields: [], rows: [] });
    expect(store.doc!.datasets[0]).not.toHaveProperty('fetchedAt');
  });

  test.each([
    [{ kind: 'json', text: '{"a":', name: 'x' }, 'invalid-json'],
    [{ kind: 'json', text: '[{"a":1e400}]', name: 'x' }, 'schema'],
    [{ kind: 'json', text: '{"a":[]}', name: 'x', rootPath: 'b' }, 'invalid-config'],
    [{ kind: 'csv', text: '', name: 'x' }, 'invalid-csv'],
    [{ kind: 'csv', text: 'a|b', name: 'x', delimiter: '|' }, 'invalid-config'],
  ] as const)('%j fails with %s and changes nothing', (request, code) => {
    const store = openStore();
    const before = store.doc;
    const done = importDataset(store, request);
    expect(!done.ok && done.error.code).toBe(code);
    expect(store.doc).toBe(before);
    expect(store.canUndo).toBe(false);
  });

  test('an import into a document with locked data is refused', () => {
    const store = openStore();
    store.dataLocked = true;
    expect(importDataset(store, { kind: 'csv', text: 'a\n1', name: 'x' })).toMatchObject({ ok: false, error: { code: 'data-locked' } });
  });
});

describe('REST sources', () => {
  // A fake source: `rows` records, served 100 per offset page; every request is noted.
  function restServer(rows: object[], requests: { url: string; headers: Record<string, string> }[] = []) {
    const fetchFn = (async (input: string | URL | Request, init?: RequestInit) => {
      const url = new URL(String(input));
      requests.push({ url: url.search, headers: init?.headers as Record<string, string> });
      const offset = Number(url.searchParams.get('offset') ?? 0);
      const limit = Number(url.searchParams.get('limit') ?? rows.length);
      return new Response(JSON.stringify(rows.slice(offset, offset + limit)), { status: 200 });
    }) as typeof fetch;
    return { fetchFn, requests };
  }
  const source: RestSource = { kind: 'rest', baseUrl: 'https://api.example.com/orders', auth: 'bearer', paging: 'offset' };

  test('adding a source of 12000 rows keeps 10000, stores no credential and remembers it in memory', async () => {
    const store = openStore();
    const memory = new Map<string, string>();
    const { fetchFn, requests } = restServer(Array.from({ length: 12000 }, (_, i) => ({ id: i, klant: { naam: `k${i}` } })));
    const done = await addRestSource(store, memory, { source: { ...source, credential: 'geheim' }, credential: 's3cret' }, { fetchFn, limit: 1000 }, NOW);
    expect(done.ok && done.value.notices).toEqual([{ key: 'data.truncated', values: { n: 10000 } }, { key: 'feedback.datasetAdded', values: { name: 'REST' } }]);
    const dataset = store.doc!.datasets[0];
    expect(dataset).toMatchObject({ name: 'REST', kind: 'rest', fetchedAt: '2025-03-01T12:00:00.000Z', source });
    expect(dataset.rows).toHaveLength(10000);
    expect(dataset.fields.map(f => [f.id, f.label])).toEqual([['id', 'id'], ['klant_naam', 'klant.naam']]);
    expect(requests).toHaveLength(13);
    expect(requests[0].headers).toEqual({ Authorization: 'Bearer s3cret' });
    expect(JSON.stringify(store.doc)).not.toMatch(/s3cret|geheim/);
    expect([...memory]).toEqual([[dataset.id, 's3cret']]);
    expect(store.undoLabels).toEqual(['history.datasetAdd']);
  });

  test('the chosen fields are kept with their chosen types; editing replaces the source in one step', async () => {
    const store = openStore();
    const memory = new Map<string, string>();
    const { fetchFn } = restServer([{ a: '1', b: 'x', c: true }, { a: '2', b: 'y', c: false }]);
    const preview = await previewRestSource(source, 't', { fetchFn });
    expect(preview.ok && preview.value).toMatchObject({ rowCount: 2, fields: [{ id: 'a', type: 'number' }, { id: 'b' }, { id: 'c', type: 'boolean' }] });
    const added = await addRestSource(store, memory, { source, credential: 't', name: 'Orders', fields: [{ id: 'a', label: 'a', type: 'string' }, { id: 'c', type: 'boolean' }] }, { fetchFn }, NOW);
    const id = added.ok ? added.value.datasetId : '';
    expect(store.doc!.datasets[0]).toMatchObject({ name: 'Orders', rows: [{ a: 1, c: true }, { a: 2, c: false }] });
    const edited = { ...source, auth: 'none' as const, paging: 'none' as const };
    await editRestSource(store, memory, id, { source: edited, name: ' ' }, { fetchFn }, NOW);
    expect(store.doc!.datasets[0]).toMatchObject({ id, name: 'Orders', source: edited, fields: [{ id: 'a' }, { id: 'b' }, { id: 'c' }] });
    expect(store.undoLabels).toEqual(['history.datasetUpdate', 'history.datasetAdd']);
  });

  test('refreshing asks for a credential it does not have, then keeps the dataset\'s own fields', async () => {
    const existing: Dataset = {
      id: 'rest-1', name: 'Orders', kind: 'rest', source,
      fields: [{ id: 'nr', type: 'number' }, { id: 'naam', label: 'Naam', type: 'string' }], rows: [],
    };
    const store = openStore([existing]);
    const memory = new Map<string, string>();
    const { fetchFn, requests } = restServer([{ nr: '7', naam: 'A', extra: 1 }, { nr: 'x', extra: 2 }]);
    expect(await refreshRestSource(store, memory, 'rest-1', undefined, { fetchFn })).toEqual({ ok: false, error: {
      code: 'credential-required', message: 'De credential wordt niet in het rapport bewaard — voer haar opnieuw in',
    } });
    expect(requests).toEqual([]);
    memory.set('rest-1', 'onthouden');
    const done = await refreshRestSource(store, memory, 'rest-1', undefined, { fetchFn }, NOW);
    expect(done.ok && done.value.notices).toEqual([{ key: 'feedback.datasetRefreshed', values: { name: 'Orders' } }]);
    expect(requests[0].headers).toEqual({ Authorization: 'Bearer onthouden' });
    expect(store.doc!.datasets[0]).toMatchObject({ fields: existing.fields, fetchedAt: '2025-03-01T12:00:00.000Z', rows: [{ nr: 7, naam: 'A' }, { nr: 'x', naam: null }] });
    expect(store.undoLabels).toEqual(['history.datasetRefresh']);
  });

  test('a failed refresh leaves the document and the remembered credential alone', async () => {
    const store = openStore([{ id: 'rest-1', name: 'Orders', kind: 'rest', source, fields: [], rows: [{ a: 1 }] }]);
    const memory = new Map([['rest-1', 'oud']]);
    const before = store.doc;
    const fetchFn = (async () => new Response('nope', { status: 401 })) as typeof fetch;
    expect(await refreshRestSource(store, memory, 'rest-1', 'nieuw', { fetchFn })).toEqual({ ok: false, error: { code: 'http', status: 401, message: 'HTTP 401' } });
    expect(store.doc).toBe(before);
    expect(memory.get('rest-1')).toBe('oud');
  });
});

describe('manual datasets', () => {
  const manual = (): Dataset => ({
    id: 'm', name: 'Handmatig', kind: 'manual',
    fields: [{ id: 'n', type: 'number' }, { id: 'b', type: 'boolean' }, { id: 'x', label: 'Totaal', type: 'string' }],
    rows: [{ n: 1, b: false, x: 'a' }, { n: 2, b: true, x: 'b' }],
  });

  test.each([
    ['n', '12.5', 12.5], ['n', ' -3e2 ', -300], ['n', '12abc', '12abc'], ['n', '0x10', '0x10'], ['n', '', null],
    ['b', 'true', true], ['b', 'ja', false], ['x', '  tekst ', '  tekst '],
  ])('typing %j into field %s stores %j', (field, text, want) => {
    const store = openStore([manual()]);
    editManualCell(store, 'm', 1, field, text);
    expect(store.doc!.datasets[0].rows[1][field]).toEqual(want);
  });

  test('typing in one cell is one undo step; another cell starts a new one', () => {
    const clock = { t: 1000 };
    const store = openStore([manual()], clock);
    for (const text of ['1', '12', '123']) { editManualCell(store, 'm', 0, 'n', text); clock.t += 300; }
    editManualCell(store, 'm', 1, 'n', '9');
    expect(store.undoLabels).toEqual(['history.datasetUpdate', 'history.datasetUpdate']);
    store.undoSteps(2);
    expect(store.doc!.datasets[0].rows).toEqual(manual().rows);
  });

  test('fields and rows are added and removed, each in one step', () => {
    const store = openStore([manual()]);
    addField(store, 'm', 'x');
    addField(store, 'm', '');
    addRow(store, 'm');
    removeRow(store, 'm', 0);
    removeField(store, 'm', 'b');
    const dataset = store.doc!.datasets[0];
    expect(dataset.fields.map(f => [f.id, f.label])).toEqual([['n', undefined], ['x', 'Totaal'], ['x_2', 'x'], ['field5', undefined]]);
    expect(dataset.rows).toEqual([{ n: 2, x: 'b', x_2: null, field5: null }, { n: null, x: null, x_2: null, field5: null }]);
    expect(store.undoLabels).toEqual(['history.datasetRemoveField', ...Array(4).fill('history.datasetUpdate')]);
  });

  test.each([
    [(s: DocumentStore) => editManualCell(s, 'm', 2, 'n', '1'), 'invalid-args'],
    [(s: DocumentStore) => editManualCell(s, 'm', 0, 'zz', '1'), 'unknown-field'],
    [(s: DocumentStore) => removeRow(s, 'm', -1), 'invalid-args'],
    [(s: DocumentStore) => removeField(s, 'm', 'zz'), 'unknown-field'],
    [(s: DocumentStore) => addRow(s, 'nope'), 'missing-dataset'],
  ])('a bad edit is refused without a step (%#)', (edit, code) => {
    const store = openStore([manual()]);
    expect(edit(store)).toMatchObject({ ok: false, error: { code } });
    expect(store.canUndo).toBe(false);
  });
});

describe('removing a dataset', () => {
  test('counts the relation, detail band and binding that go with it, and is undoable', () => {
    const store = createDocumentStore();
    store.open(sampleDocument());
    expect(countDatasetReferences(store.doc!, 'orders')).toBe(3);
    expect(removeDataset(store, 'orders')).toEqual({ ok: true, value: { datasetId: 'orders', notices: [{ key: 'feedback.datasetRemovedInUse', values: { n: 3 } }] } });
    expect(store.doc!.relations).toEqual([]);
    expect(removeDataset(store, 'lines').ok && store.undoLabels).toEqual(['history.datasetRemove', 'history.datasetRemove']);
    store.undoSteps(2);
    expect(store.doc!.datasets.map(d => d.id)).toEqual(['orders', 'lines']);
  });

  test('a dataset nothing refers to says so plainly', () => {
    const store = openStore([{ id: 'a', name: 'A', kind: 'manual', fields: [], rows: [] }]);
    expect(removeDataset(store, 'a')).toMatchObject({ ok: true, value: { notices: [{ key: 'feedback.datasetRemoved' }] } });
  });
});

describe('changing a field type', () => {
  const prices: Dataset = {
    id: 'ds-p', name: 'P', kind: 'csv', source: { kind: 'csv', delimiter: ';', hasHeader: true },
    fields: [{ id: 'Prijs', type: 'string' }], rows: [{ Prijs: '549,0' }, { Prijs: '1.234,50' }, { Prijs: 'n.v.t.' }, { Prijs: null }],
  };

  test('one undoable step converts the stored rows in the format they show and counts the values lost', () => {
    const store = openStore([prices]);
    const done = setFieldType(store, 'ds-p', 'Prijs', 'number');
    expect(done.ok && done.value.notices).toEqual([{ key: 'data.typeLost', values: { n: 1 } }]);
    expect(store.doc!.datasets[0].fields[0].type).toBe('number');
    expect(store.doc!.datasets[0].rows.map(r => r.Prijs)).toEqual([549, 1234.5, null, null]);
    expect(store.undoLabels).toEqual(['history.fieldType']);
    store.undo();
    expect(store.doc!.datasets[0]).toEqual(prices);
  });

  test('an unknown field or type is refused and changes nothing; locked data refuses', () => {
    const store = openStore([prices]);
    expect(!setFieldType(store, 'ds-p', 'Nope', 'number').ok && store.undoLabels).toEqual([]);
    const bad = store.dispatch('dataset.setFieldType', { id: 'ds-p', fieldId: 'Prijs', type: 'money' });
    expect(!bad.ok && bad.error.code).toBe('invalid-args');
    expect(setFieldType({ ...store, doc: store.doc, dispatch: store.dispatch, dataLocked: true }, 'ds-p', 'Prijs', 'number')).toMatchObject({ ok: false, error: { code: 'data-locked' } });
  });
});
