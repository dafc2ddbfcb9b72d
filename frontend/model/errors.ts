// The three error kinds of reading and loading reports. Each carries a machine code (the user sees the
// translation under "error.<code>") and a Dutch detail message.

import type { ErrorInfo } from './result';

export type MigrationErrorCode = 'legacy-unsupported' | 'missing-step' | 'newer-version';
export type DocFormatErrorCode = 'not-an-object' | 'schema' | MigrationErrorCode;
export type CvnErrorCode = 'too-large' | 'doc' | 'no-doc-json' | 'bad-json';

export interface MigrationError extends ErrorInfo {
  kind: 'MigrationError';
  code: MigrationErrorCode;
}

export interface DocFormatError extends ErrorInfo {
  kind: 'DocFormatError';
  code: DocFormatErrorCode;
}

export interface CvnError extends ErrorInfo {
  kind: 'CvnError';
  code: CvnErrorCode;
}

export const migrationError = (code: MigrationErrorCode, message: string): MigrationError =>
  ({ kind: 'MigrationError', code, message });

export const docFormatError = (code: DocFormatErrorCode, message: string): DocFormatError =>
  ({ kind: 'DocFormatError', code, message });

export const cvnError = (code: CvnErrorCode, message: string): CvnError =>
  ({ kind: 'CvnError', code, message });
