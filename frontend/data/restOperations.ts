// The REST source operations of the designer: preview the first page, add a source as a new dataset,
// edit an existing one, and refresh its rows. Each fetches first and then changes the document in one
// step; the credential is remembered in memory only, under the dataset's id, after a successful fetch.

import { fail, ok, type Dataset, type ErrorInfo, type Field, type RestSource, type Result, type Row } from '../model';
import type { DataError } from './errors';
import { datasetSchemaError } from './datasetSchema';
import { fetchRestDataset, storedRestSource, type RestFetchOptions } from './fetchRestDataset';
import { convertValue } from './inferTypes';
import { PREVIEW_ROWS } from './limits';
import {
  datasetOf, dispatchStep, LOCKED, type CredentialMemory, type DatasetStore, type Notice, type OperationResult,
} from './operationTypes';
import { cappedRows } from './rowCap';

/** How to reach the source: transport, proxy call, fetch, abort signal and progress. */
export type RestFetchSettings = Pick<RestFetchOptions, 'transport' | 'proxy' | 'fetchFn' | 'signal' | 'onPage' | 'limit'>;

export interface RestPreview {
  fields: Field[];
  /** The rows of the first page. */
  rowCount: number;
  /** At most 20 of them. */
  rows: Row[];
}

export interface RestSave {
  source: RestSource;
  credential?: string;
  name?: string;
  /** The fields to keep, with the types chosen for them; all fetched fields when absent. */
  fields?: Field[];
}

/** Rows with only the given fields' members, converted to their types. */
function keptRows(rows: readonly Row[], fields: readonly Field[]): Row[] {
  return rows.map(row => {
    const kept: Row = {};
    for (const { id, type } of fields) kept[id] = convertValue(row[id], type);
    return kept;
  });
}

function remember(memory: CredentialMemory, datasetId: string, source: RestSource, credential: string | undefined): void {
  if (source.auth !== 'none' && credential !== undefined) memory.set(datasetId, credential);
}

export async function previewRestSource(source: RestSource, credential: string | undefined, settings: RestFetchSettings = {}): Promise<Result<RestPreview, DataError>> {
  const fetched = await fetchRestDataset(source, { ...settings, credential, firstPageOnly: true });
  if (!fetched.ok) return fetched;
  const { fields, rows } = fetched.value;
  return ok({ fields, rowCount: rows.length, rows: rows.slice(0, PREVIEW_ROWS) });
}

/** Fetches every page for a save: the chosen fields, rows cut to the limit, the source without credential. */
async function fetchForSave(save: RestSave, id: string | undefined, defaultName: string, settings: RestFetchSettings, now: Date): Promise<Result<{ dataset: Dataset; notices: Notice[] }, ErrorInfo>> {
  const fetched = await fetchRestDataset(save.source, { ...settings, credential: save.credential, id });
  if (!fetched.ok) return fetched;
  const fields = save.fields ?? fetched.value.fields;
  const capped = cappedRows(keptRows(fetched.value.rows, fields));
  const dataset: Dataset = {
    ...fetched.value,
    name: save.name?.trim() || defaultName,
    fields,
    rows: capped.rows,
    fetchedAt: now.toISOString(),
    source: storedRestSource(save.source),
  };
  const invalid = datasetSchemaError(dataset);
  return invalid ? fail(invalid) : ok({ dataset, notices: capped.notices });
}

export async function addRestSource(store: DatasetStore, memory: CredentialMemory, save: RestSave, settings: RestFetchSettings = {}, now = new Date()): Promise<OperationResult> {
  if (store.dataLocked) return fail(LOCKED);
  const made = await fetchForSave(save, undefined, 'REST', settings, now);
  if (!made.ok) return made;
  const { dataset, notices } = made.value;
  const done = dispatchStep(store, 'dataset.add', { dataset }, 'history.datasetAdd', dataset.id,
    [...notices, { key: 'feedback.datasetAdded', values: { name: dataset.name } }]);
  if (done.ok) remember(memory, dataset.id, save.source, save.credential);
  return done;
}

export async function editRestSource(store: DatasetStore, memory: CredentialMemory, datasetId: string, save: RestSave, settings: RestFetchSettings = {}, now = new Date()): Promise<OperationResult> {
  if (store.dataLocked) return fail(LOCKED);
  const existing = datasetOf(store, datasetId);
  if (!existing.ok) return existing;
  const made = await fetchForSave(save, datasetId, existing.value.name, settings, now);
  if (!made.ok) return made;
  const { name, fields, rows, fetchedAt, source } = made.value.dataset;
  const done = dispatchStep(store, 'dataset.update', { id: datasetId, patch: { name, fields, rows, fetchedAt, source } },
    'history.datasetUpdate', datasetId, made.value.notices);
  if (done.ok) remember(memory, datasetId, save.source, save.credential);
  return done;
}

/** Reloads the rows of a REST dataset, keeping its own fields and their types. */
export async function refreshRestSource(store: DatasetStore, memory: CredentialMemory, datasetId: string, typed: string | undefined, settings: RestFetchSettings = {}, now = new Date()): Promise<OperationResult> {
  if (store.dataLocked) return fail(LOCKED);
  const existing = datasetOf(store, datasetId);
  if (!existing.ok) return existing;
  const dataset = existing.value;
  const source = dataset.source;
  if (source?.kind !== 'rest') return fail({ code: 'invalid-config', message: `Dataset '${dataset.name}' heeft geen REST-bron` });
  const credential = typed ?? memory.get(datasetId);
  if (source.auth !== 'none' && credential === undefined) {
    return fail({ code: 'credential-required', message: 'De credential wordt niet in het rapport bewaard — voer haar opnieuw in' });
  }
  const fetched = await fetchRestDataset(source, { ...settings, credential, id: datasetId, name: dataset.name });
  if (!fetched.ok) return fetched;
  const capped = cappedRows(keptRows(fetched.value.rows, dataset.fields));
  const done = dispatchStep(store, 'dataset.update', { id: datasetId, patch: { rows: capped.rows, fetchedAt: now.toISOString() } },
    'history.datasetRefresh', datasetId, [...capped.notices, { key: 'feedback.datasetRefreshed', values: { name: dataset.name } }]);
  if (done.ok) remember(memory, datasetId, source, credential);
  return done;
}
