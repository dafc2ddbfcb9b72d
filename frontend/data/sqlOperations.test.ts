import { describe, expect, test } from 'vitest';
import type { SqlQueryRequest } from '../bridge/types';
import { createDocumentStore, newDocument, type DocumentStore } from '../model';
import { addSqlSource, refreshSqlSource, sqlParamValues, sqlSource, type SqlApi } from './sqlOperations';
import { paramPrefixAt, sqlParamNames } from './sqlParams';

const NOW = new Date('2025-03-01T12:00:00.000Z');

function openStore(): DocumentStore {
  const store = createDocumentStore({ now: () => 0 });
  const doc = newDocument('Rapport', '2025-01-15T10:00:00Z');
  doc.parameters = [
    { id: 'p1', name: 'land', type: 'string', defaultValue: 'NL', required: false },
    { id: 'p2', name: 'vanaf', type: 'date', required: false },
  ];
  store.open(doc);
  return store;
}

/** A shell that answers each query from `answer` and records what was asked. */
function fakeShell(answer: (request: SqlQueryRequest) => Awaited<ReturnType<SqlApi['query']>>) {
  const asked: SqlQueryRequest[] = [];
  const api: SqlApi = { query: async request => { asked.push(request); return answer(request); } };
  return { api, asked };
}

const rowsAnswer = (rows: Record<string, string | number | null>[], truncated = false, notes: string[] = []) => ({
  ok: true as const,
  data: { fields: [{ id: 'nr', type: 'number' as const }, { id: 'land', label: 'land', type: 'string' as const }], rows, truncated, notes },
});

test.each([
  ['SELECT * FROM t WHERE a = :land AND b > :vanaf OR c = :land', ['land', 'vanaf']],
  ["SELECT ':x', \":y\", a::int, $$ :z $$ -- :c\n /* :d */ FROM t WHERE e = :e", ['e']],
  ['SELECT 1', []],
])('parameters of %s', (sql, names) => expect(sqlParamNames(sql)).toEqual(names));

test.each([
  ['WHERE a = :la', 13, 'la'], ['WHERE a = :', 11, ''], ['WHERE a::', 9, undefined], ['WHERE a', 7, undefined],
])('the parameter typed in %s', (sql, caret, prefix) => expect(paramPrefixAt(sql, caret)).toBe(prefix));

describe('database sources', () => {
  test('adding binds remembered values before defaults, stores the source and is one undoable step', async () => {
    const store = openStore();
    const values = sqlParamValues(store.doc!, 'SELECT * FROM o WHERE land = :land AND d >= :vanaf', name => (name === 'vanaf' ? '2025-01-01' : undefined));
    expect(values).toEqual({ ok: true, value: { land: 'NL', vanaf: '2025-01-01' } });
    const { api, asked } = fakeShell(() => rowsAnswer([{ nr: 1, land: 'NL' }], true, ["kolom 'foto' bevat binaire gegevens en is overgeslagen"]));
    const source = sqlSource('shop', 'SELECT * FROM o WHERE land = :land AND d >= :vanaf');
    const done = await addSqlSource(store, api, { source, name: ' Orders ', params: values.ok ? values.value : {} }, NOW);
    expect(asked).toEqual([{ connection: 'shop', sql: source.query, params: { land: 'NL', vanaf: '2025-01-01' } }]);
    expect(done.ok && done.value.notices.map(n => n.key)).toEqual(['data.truncated', 'sql.note', 'feedback.datasetAdded']);
    expect(store.doc!.datasets[0]).toMatchObject({
      name: 'Orders', kind: 'sql', fetchedAt: NOW.toISOString(), rows: [{ nr: 1, land: 'NL' }],
      source: { kind: 'sql', connection: 'shop', query: source.query, params: ['land', 'vanaf'] },
    });
    expect(store.undoLabels).toEqual(['history.datasetAdd']);
  });

  test('a parameter the report lacks is refused before anything is asked', () => {
    expect(sqlParamValues(openStore().doc!, 'SELECT :nope', () => undefined))
      .toEqual({ ok: false, error: { code: 'invalid-config', message: 'parameter :nope bestaat niet in het rapport' } });
  });

  test('refreshing keeps the fields; an unknown connection or a failure keeps the stored rows', async () => {
    const store = openStore();
    const added = await addSqlSource(store, fakeShell(() => rowsAnswer([{ nr: 1, land: 'NL' }])).api,
      { source: sqlSource('shop', 'SELECT nr, land FROM o WHERE land = :land'), name: 'O', params: { land: 'NL' } }, NOW);
    const id = added.ok ? added.value.datasetId : '';

    const refreshed = await refreshSqlSource(store, fakeShell(() => rowsAnswer([{ nr: '2', land: 'BE', extra: 1 } as never])).api, id, () => 'BE', NOW);
    expect(refreshed.ok).toBe(true);
    expect(store.doc!.datasets[0].rows).toEqual([{ nr: 2, land: 'BE' }]);
    expect(store.undoLabels).toEqual(['history.datasetRefresh', 'history.datasetAdd']);

    const elsewhere = fakeShell(() => ({ ok: false, error: { code: 'http', status: 404, message: "query: onbekende verbinding 'shop'" } }));
    expect(await refreshSqlSource(store, elsewhere.api, id, () => undefined)).toEqual({ ok: false, error: { code: 'missing-connection', message: 'shop' } });
    const broken = fakeShell(() => ({ ok: false, error: { code: 'http', status: 400, message: 'sqlite: no such table: o' } }));
    expect(await refreshSqlSource(store, broken.api, id, () => undefined)).toEqual({ ok: false, error: { code: 'http', message: 'sqlite: no such table: o' } });
    expect(store.doc!.datasets[0].rows).toEqual([{ nr: 2, land: 'BE' }]);
  });
});
