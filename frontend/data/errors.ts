// The failures of import and fetching. The user sees the translation under "error.<code>"; the message
// is the Dutch detail and never holds a credential.

import type { ErrorInfo } from '../model';

export type DataErrorCode =
  'invalid-csv' | 'invalid-json' | 'invalid-config' | 'invalid-response' | 'network' | 'http' | 'schema';

export interface DataError extends ErrorInfo {
  code: DataErrorCode;
  /** The HTTP status, for "http". */
  status?: number;
}

export const dataError = (code: DataErrorCode, message: string, status?: number): DataError =>
  (status === undefined ? { code, message } : { code, message, status });
