// The Excel export: the report's name, captions and driving-dataset rows as one worksheet of a minimal
// .xlsx package. Deterministic: the same document gives the same bytes on one machine.

import type { ReportDocument } from '../model';
import { packageParts } from './packageParts';
import { sheetInput } from './sheetInput';
import { zipEntries } from './zipEntries';

export const XLSX_MIME = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

/** The bytes of the .xlsx package for a document. */
export function exportExcelWorkbook(document: ReportDocument): Uint8Array {
  const encoder = new TextEncoder();
  return zipEntries(packageParts(sheetInput(document)).map(([name, xml]) => [name, encoder.encode(xml)]));
}
