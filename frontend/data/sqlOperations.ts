// Database sources: a query on a connection the shell keeps, with the report's parameters bound as
// :name. Adding fetches first and adds the dataset in one step; refreshing keeps the dataset's own
// fields, as a REST refresh does. A report opened where its connection is unknown keeps its rows.

import type { DesktopApi, SqlQueryAnswer } from '../bridge/types';
import { fail, newId, ok, type Dataset, type ErrorInfo, type Result, type Scalar, type ReportDocument, type SqlSource } from '../model';
import { datasetSchemaError } from './datasetSchema';
import { convertValue } from './inferTypes';
import { datasetOf, dispatchStep, LOCKED, type DatasetStore, type Notice, type OperationResult } from './operationTypes';
import { sqlParamNames } from './sqlParams';

/** Remembered parameter values by name (the session's), consulted before a parameter's default. */
export type ParameterValues = (name: string) => Scalar | undefined;

/** The shell's calls a database source needs. */
export type SqlApi = Pick<DesktopApi, 'query'>;

/** The source a query makes: the parameters it refers to are recorded beside it. */
export function sqlSource(connection: string, query: string): SqlSource {
  const params = sqlParamNames(query);
  return params.length > 0 ? { kind: 'sql', connection, query, params } : { kind: 'sql', connection, query };
}

/** The value of every :name of the query: remembered, else the parameter's default, else null. */
export function sqlParamValues(doc: ReportDocument, query: string, remembered: ParameterValues): Result<Record<string, Scalar>, ErrorInfo> {
  const values: Record<string, Scalar> = {};
  for (const name of sqlParamNames(query)) {
    const parameter = doc.parameters.find(p => p.name === name);
    if (!parameter) return fail({ code: 'invalid-config', message: `parameter :${name} bestaat niet in het rapport` });
    values[name] = remembered(name) ?? parameter.defaultValue ?? null;
  }
  return ok(values);
}

/** Runs the query through the shell; an unknown connection is its own failure, so its rows are kept. */
export async function runSqlQuery(api: SqlApi, source: SqlSource, params: Record<string, Scalar>, limit?: number): Promise<Result<SqlQueryAnswer, ErrorInfo>> {
  const answer = await api.query({ connection: source.connection, sql: source.query, params, ...(limit ? { limit } : {}) });
  if (answer.ok) return ok(answer.data);
  const { code, status, message } = answer.error;
  if (status === 404) return fail({ code: 'missing-connection', message: source.connection });
  return fail({ code, message });
}

function answerNotices(answer: SqlQueryAnswer, max: number): Notice[] {
  return [
    ...(answer.truncated ? [{ key: 'data.truncated', values: { n: max } }] : []),
    ...answer.notes.map(reason => ({ key: 'sql.note', values: { reason } })),
  ];
}

export interface SqlSave {
  source: SqlSource;
  name: string;
  params: Record<string, Scalar>;
}

export async function addSqlSource(store: DatasetStore, api: SqlApi, save: SqlSave, now = new Date()): Promise<OperationResult> {
  if (store.dataLocked) return fail(LOCKED);
  const fetched = await runSqlQuery(api, save.source, save.params);
  if (!fetched.ok) return fetched;
  const dataset: Dataset = {
    id: newId('ds'),
    name: save.name.trim() || save.source.connection,
    kind: 'sql',
    fields: fetched.value.fields,
    rows: fetched.value.rows,
    fetchedAt: now.toISOString(),
    source: save.source,
  };
  const invalid = datasetSchemaError(dataset);
  if (invalid) return fail(invalid);
  return dispatchStep(store, 'dataset.add', { dataset }, 'history.datasetAdd', dataset.id,
    [...answerNotices(fetched.value, 10000), { key: 'feedback.datasetAdded', values: { name: dataset.name } }]);
}

/** Reloads the rows of a database dataset with the parameters' current values, keeping its fields. */
export async function refreshSqlSource(store: DatasetStore, api: SqlApi, datasetId: string, remembered: ParameterValues, now = new Date()): Promise<OperationResult> {
  if (store.dataLocked) return fail(LOCKED);
  const existing = datasetOf(store, datasetId);
  if (!existing.ok) return existing;
  const dataset = existing.value;
  const source = dataset.source;
  if (source?.kind !== 'sql' || !store.doc) return fail({ code: 'invalid-config', message: `Dataset '${dataset.name}' heeft geen databasebron` });
  const values = sqlParamValues(store.doc, source.query, remembered);
  if (!values.ok) return values;
  const fetched = await runSqlQuery(api, source, values.value);
  if (!fetched.ok) return fetched;
  const rows = fetched.value.rows.map(row => {
    const kept: Record<string, Scalar> = {};
    for (const { id, type } of dataset.fields) kept[id] = convertValue(row[id], type);
    return kept;
  });
  return dispatchStep(store, 'dataset.update', { id: datasetId, patch: { rows, fetchedAt: now.toISOString() } },
    'history.datasetRefresh', datasetId,
    [...answerNotices(fetched.value, 10000), { key: 'feedback.datasetRefreshed', values: { name: dataset.name } }]);
}
