// The PDF action: the previewed pages as one print document, posted to the shell under the report's
// download name. Whatever goes wrong on the way (refusal, no shell, a broken answer) is a failed export.

import { downloadName, type ReportDocument } from '../model';
import type { DesktopApi } from '../bridge/types';
import { translate } from '../ui/i18n/translate';
import { printDocument } from './printDocument';
import type { GeneratedAsset, RenderedPage } from './types';

export type PdfOutcome = 'feedback.pdfExported' | 'feedback.pdfFailed';

/** Prints `pages` of `doc` to PDF through the shell; answers the key of the message to show. */
export async function exportPdf(client: Pick<DesktopApi, 'browserPdf'>, doc: ReportDocument,
  pages: readonly RenderedPage[], generated: readonly GeneratedAsset[]): Promise<PdfOutcome> {
  const name = downloadName(doc.meta.name, '.pdf', translate('doc.untitled'));
  const html = printDocument({ pages, assets: { generated, document: doc.assets }, title: doc.meta.name });
  try {
    const answer = await client.browserPdf({ name, html });
    return answer.ok ? 'feedback.pdfExported' : 'feedback.pdfFailed';
  } catch {
    return 'feedback.pdfFailed';
  }
}
