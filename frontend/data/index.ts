// Dataset import: CSV and JSON text, type inference, REST sources, and the dataset operations the
// designer offers, each one undoable step on the document store.

export { parseCsv } from './parseCsv';
export { parseJson } from './parseJson';
export { inferTypes } from './inferTypes';
export { MAX_ROWS, PREVIEW_ROWS } from './limits';
export type { DataError, DataErrorCode } from './errors';
export type { Column, Table } from './types';
export { fetchRestDataset, storedRestSource, type RestFetchOptions } from './fetchRestDataset';
export type { ClientResult, ProxyAnswer, ProxyCall, ProxyRequest } from './restTransport';
