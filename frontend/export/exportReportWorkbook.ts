// The "Excel (report)" export: the report as laid out, as one worksheet (see reportSheet), written by
// the same package writer and ZIP settings as the data export, so one document gives the same bytes.

import type { LayoutOptions } from '../engine/layout';
import { ENTRY_TIME, type ReportDocument } from '../model';
import { writeZip } from '../model/zipWrite';
import { packageParts } from './packageParts';
import { reportSheet } from './reportSheet';

/** The bytes of the laid-out report's .xlsx package. */
export function exportReportWorkbook(document: ReportDocument, options: LayoutOptions = {}): Uint8Array {
  const encoder = new TextEncoder();
  const entries = packageParts(reportSheet(document, options)).map(([name, xml]) => ({ name, bytes: encoder.encode(xml) }));
  return writeZip(entries, 6, ENTRY_TIME);
}
