// What the import dialog shows before anything is added: the fields with their inferred types, the first
// rows, how many rows the import keeps and whether rows were cut, or the error the text gives.

import { importedDataset, type ImportRequest } from '../../data';
import { detectDelimiter } from '../../data/csvDelimiter';
import type { ErrorInfo, Field, Result, Row } from '../../model';
import type { NumberFormat } from '../../model/commands/fieldValues';
import { fail, ok } from '../../model';

export const PREVIEW_SHOWN = 8;

export interface ImportPreview {
  fields: Field[];
  /** The first rows, at most eight. */
  rows: Row[];
  rowCount: number;
  truncated: boolean;
  /** CSV: the format numbers are read in, detected or chosen. */
  numberFormat?: NumberFormat;
  /** Values that do not read as the type chosen for their field and become null. */
  lost: number;
}

/** The delimiter automatic detection picks for this text. */
export const detectedDelimiter = (text: string): string => detectDelimiter(text.split(/\r\n|\r|\n/, 1)[0] ?? '');

/**
 * The request as it is imported: on automatic detection a CSV import names the delimiter it found, so the
 * dataset's source records the one actually used.
 */
export function resolvedRequest(request: ImportRequest): ImportRequest {
  if (request.kind !== 'csv' || request.delimiter !== undefined) return request;
  return { ...request, delimiter: detectedDelimiter(request.text) };
}

export function importPreview(request: ImportRequest): Result<ImportPreview, ErrorInfo> {
  const made = importedDataset(resolvedRequest(request));
  if (!made.ok) return fail(made.error);
  const { dataset, notices, numberFormat } = made.value;
  const lost = notices.find(notice => notice.key === 'import.lost')?.values?.n;
  return ok({
    fields: dataset.fields,
    rows: dataset.rows.slice(0, PREVIEW_SHOWN),
    rowCount: dataset.rows.length,
    truncated: notices.some(notice => notice.key === 'data.truncated'),
    ...(numberFormat ? { numberFormat } : {}),
    lost: typeof lost === 'number' ? lost : 0,
  });
}
