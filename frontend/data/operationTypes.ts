// What the dataset operations share: the store they dispatch to, the in-memory credentials, the notices
// the designer shows (translation keys with their values) and the look-up of the dataset to change.

import { fail, ok, type Dataset, type DocumentStore, type ErrorInfo, type Result } from '../model';

/** A message for the user: a translation key and the values of its placeholders. */
export interface Notice {
  key: string;
  values?: Record<string, string | number>;
}

export interface OperationDone {
  datasetId: string;
  notices: Notice[];
}

export type OperationResult = Result<OperationDone, ErrorInfo>;

/** REST credentials remembered by dataset id for the page's lifetime (a Map serves). */
export interface CredentialMemory {
  get(datasetId: string): string | undefined;
  set(datasetId: string, credential: string): unknown;
}

export type DatasetStore = Pick<DocumentStore, 'doc' | 'dispatch' | 'dataLocked'>;

export const LOCKED: ErrorInfo = { code: 'data-locked', message: 'Gegevens zijn vergrendeld in deze modus.' };

/** The dataset with this id in the open document, with the store's own refusals when there is none. */
export function datasetOf(store: DatasetStore, id: string): Result<Dataset, ErrorInfo> {
  const doc = store.doc;
  if (!doc) return fail({ code: 'no-document', message: 'Geen document geopend' });
  const dataset = doc.datasets.find(d => d.id === id);
  return dataset ? ok(dataset) : fail({ code: 'missing-dataset', message: `Onbekende dataset '${id}'` });
}

/** Dispatches one dataset command as one undo step; the outcome carries the given notices. */
export function dispatchStep(
  store: DatasetStore, name: string, args: unknown, label: string, datasetId: string, notices: Notice[], coalesceKey?: string,
): OperationResult {
  const done = store.dispatch(name, args, coalesceKey === undefined ? { label } : { label, coalesceKey });
  return done.ok ? ok({ datasetId, notices }) : done;
}
