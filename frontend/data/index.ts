// Dataset import: CSV and JSON text, type inference, REST sources, and the dataset operations the
// designer offers, each one undoable step on the document store.

export { parseCsv } from './parseCsv';
export { parseJson } from './parseJson';
export { inferTypes } from './inferTypes';
export { MAX_ROWS, PREVIEW_ROWS, REQUEST_TIMEOUT_MS } from './limits';
export type { DataError, DataErrorCode } from './errors';
export type { Column, Table } from './types';
export { fetchRestDataset, storedRestSource, type RestFetchOptions } from './fetchRestDataset';
export type { ProxyCall } from './restTransport';
export type { CredentialMemory, DatasetStore, Notice, OperationDone, OperationResult } from './operationTypes';
export { importDataset, importedDataset, type ImportRequest } from './importDataset';
export {
  addRestSource, editRestSource, previewRestSource, refreshRestSource,
  type RestFetchSettings, type RestPreview, type RestSave,
} from './restOperations';
export { addField, addRow, cellValue, editManualCell, removeField, removeRow } from './manualEdits';
export { countDatasetReferences, removeDataset } from './removeDataset';
export { sqlParamNames, paramPrefixAt } from './sqlParams';
export {
  addSqlSource, refreshSqlSource, runSqlQuery, sqlParamValues, sqlSource, type ParameterValues, type SqlApi, type SqlSave,
} from './sqlOperations';
