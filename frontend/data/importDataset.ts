// Importing pasted or loaded text as a new dataset: CSV, JSON, or a manual dataset typed as CSV (or
// left empty). The whole import is one "dataset.add" step; a failure leaves the document as it was.

import { fail, newId, ok, type Dataset, type DataSource, type ErrorInfo, type Result, type ValueType } from '../model';
import type { NumberFormat } from '../model/commands/fieldValues';
import type { CsvDelimiter } from './csvDelimiter';
import type { DataError } from './errors';
import { datasetSchemaError } from './datasetSchema';
import { dispatchStep, LOCKED, type DatasetStore, type Notice, type OperationResult } from './operationTypes';
import { parseCsv } from './parseCsv';
import { parseJson } from './parseJson';
import { cappedRows } from './rowCap';
import type { Table } from './types';

export interface ImportRequest {
  kind: 'csv' | 'json' | 'manual';
  text: string;
  name: string;
  /** ",", ";" or a tab; absent for automatic detection. */
  delimiter?: string;
  /** JSON only. */
  rootPath?: string;
  /** CSV: how numbers are written; absent for automatic detection. */
  numberFormat?: NumberFormat;
  /** CSV: field types chosen by field id in place of the inferred ones. */
  types?: Readonly<Record<string, ValueType>>;
}

/** What an import makes before it is added: the dataset, its notices, and for CSV the number format used. */
export interface ImportedDataset {
  dataset: Dataset;
  notices: Notice[];
  numberFormat?: NumberFormat;
}

function parsed(request: ImportRequest): Result<Table, DataError> {
  if (request.kind === 'json') return parseJson(request.text, request.rootPath);
  if (request.kind === 'manual' && request.text.trim() === '') return ok({ fields: [], rows: [] });
  return parseCsv(request.text, request.delimiter, { numberFormat: request.numberFormat, types: request.types });
}

function sourceOf(request: ImportRequest): DataSource | undefined {
  if (request.kind === 'json') return request.rootPath ? { kind: 'json', rootPath: request.rootPath } : { kind: 'json' };
  if (request.kind === 'manual') return undefined;
  // Parsing has accepted the delimiter by now; automatic detection is recorded as ",".
  return { kind: 'csv', delimiter: (request.delimiter ?? ',') as CsvDelimiter, hasHeader: true };
}

/** The dataset an import request makes, with the notice of a row cut; nothing is dispatched. */
export function importedDataset(request: ImportRequest, now = new Date()): Result<ImportedDataset, ErrorInfo> {
  const table = parsed(request);
  if (!table.ok) return table;
  const capped = request.kind === 'manual' ? { rows: table.value.rows, notices: [] } : cappedRows(table.value.rows);
  const dataset: Dataset = {
    id: newId('ds'),
    name: request.name.trim() || 'Dataset',
    kind: request.kind,
    fields: table.value.fields,
    rows: capped.rows,
  };
  const source = sourceOf(request);
  if (source) Object.assign(dataset, { fetchedAt: now.toISOString(), source });
  const invalid = datasetSchemaError(dataset);
  if (invalid) return fail(invalid);
  const { lost, numberFormat } = table.value;
  const notices = lost ? [...capped.notices, { key: 'import.lost', values: { n: lost } }] : capped.notices;
  return ok(numberFormat ? { dataset, notices, numberFormat } : { dataset, notices });
}

export function importDataset(store: DatasetStore, request: ImportRequest, now = new Date()): OperationResult {
  if (store.dataLocked) return fail(LOCKED);
  const made = importedDataset(request, now);
  if (!made.ok) return made;
  const { dataset, notices } = made.value;
  return dispatchStep(store, 'dataset.add', { dataset }, 'history.datasetAdd', dataset.id,
    [...notices, { key: 'feedback.datasetAdded', values: { name: dataset.name } }]);
}
