// The Excel export: the report's name, captions and driving-dataset rows as one worksheet of a minimal
// .xlsx package, written by the container's own ZIP writer (deflate level 6, one fixed entry time), so
// the same document gives the same bytes on one machine.

import { ENTRY_TIME, type ReportDocument } from '../model';
import { writeZip } from '../model/zipWrite';
import { packageParts } from './packageParts';
import { sheetInput } from './sheetInput';

export const XLSX_MIME = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

/** The bytes of the .xlsx package for a document. */
export function exportExcelWorkbook(document: ReportDocument): Uint8Array {
  const encoder = new TextEncoder();
  const entries = packageParts(sheetInput(document)).map(([name, xml]) => ({ name, bytes: encoder.encode(xml) }));
  return writeZip(entries, 6, ENTRY_TIME);
}
