// The Excel action: the previewed report's workbook, written into the shell's datasets folder when a
// shell answered, else handed to the browser's download. The workbook writer loads on first use,
// so it stays out of the main bundle.

import { offerDownload } from '../bridge/browserDownload';
import type { DesktopApi } from '../bridge/types';
import { downloadName, type ReportDocument } from '../model';
import { errorText, translate } from '../ui/i18n/translate';

export interface Outcome { kind: 'info' | 'error'; text: string }

/** Exports `doc` as a workbook; answers the message to show. */
export async function exportExcel(doc: ReportDocument, client: Pick<DesktopApi, 'download'>,
  shellPresent: boolean): Promise<Outcome> {
  const name = downloadName(doc.meta.name, '.xlsx', translate('doc.untitled'));
  const { exportExcelWorkbook, XLSX_MIME } = await import('../export');
  const bytes = exportExcelWorkbook(doc);
  const exported: Outcome = { kind: 'info', text: translate('feedback.excelExported') };
  if (!shellPresent) {
    offerDownload(bytes, name, XLSX_MIME);
    return exported;
  }
  const answer = await client.download({ name, mime: XLSX_MIME, bytes });
  return answer.ok ? exported : { kind: 'error', text: errorText(answer.error.code) };
}
