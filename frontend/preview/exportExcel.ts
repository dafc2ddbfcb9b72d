// The Excel actions: the workbook of the report's data, or of the report as laid out, delivered as
// every export is (a browser download in an ordinary browser, the shell's datasets folder in the
// desktop window). The workbook writers load on first use, so they stay out of the main bundle.

import type { DesktopApi } from '../bridge/types';
import { downloadName, type ReportDocument, type Scalar } from '../model';
import { deliverFile } from '../ui/datapanel/deliverFile';
import { translate } from '../ui/i18n/translate';

export interface Outcome { kind: 'info' | 'error'; text: string }

/** The data export holds the driving dataset's rows; the report export the printed lines. */
export type WorkbookKind = 'data' | 'report';

/** Exports `doc` as a workbook; `params` are the parameter values the report is laid out with. */
export async function exportExcel(doc: ReportDocument, client: Pick<DesktopApi, 'download' | 'listReports'>,
  kind: WorkbookKind = 'data', params?: Readonly<Record<string, Scalar>>): Promise<Outcome> {
  const name = downloadName(doc.meta.name, '.xlsx', translate('doc.untitled'));
  const { exportExcelWorkbook, exportReportWorkbook, XLSX_MIME } = await import('../export');
  const bytes = kind === 'data' ? exportExcelWorkbook(doc) : exportReportWorkbook(doc, { params });
  return deliverFile(client, { name, mime: XLSX_MIME, bytes }, translate('feedback.excelExported'));
}
