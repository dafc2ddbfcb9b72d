// The toolbar's export menu on the open report: the .cvn container, the container without the rows of
// imported and fetched datasets, the two workbooks (the data, the report as laid out) and, with a shell,
// the PDF. Every file is delivered alike: a browser download in an ordinary browser, the shell's datasets
// folder in the desktop window, whose message names the path (a container under a name no stored report has).

import { createHttpDesktopApi } from '../../bridge/client';
import { documentStore } from '../../bridge/session';
import { shellFlags } from '../../bridge/shellFlags';
import type { DesktopApi } from '../../bridge/types';
import {
  assetBytesOf, CONTAINER_MIME, downloadName, stripUnsharedData, writeContainer, type ReportDocument,
} from '../../model';
import { exportExcel } from '../../preview';
import type { WorkbookKind } from '../../preview/exportExcel';
import { deliverFile, type ExportOutcome } from '../datapanel/deliverFile';
import { translate } from '../i18n/translate';
import type { MenuItem } from './MenuButton';

export type { ExportOutcome };

let pageClient: DesktopApi | undefined;
const client = () => (pageClient ??= createHttpDesktopApi());

/** Writes the open report as a container; `withoutData` leaves out the rows that can be fetched again. */
export async function exportContainer(withoutData: boolean): Promise<ExportOutcome | undefined> {
  const open = documentStore.snapshot();
  if (!open) return undefined;
  const doc: ReportDocument = withoutData ? stripUnsharedData(open) : open;
  const name = downloadName(doc.meta.name, '.cvn', translate('doc.untitled'));
  const bytes = writeContainer(doc, assetBytesOf(doc));
  return deliverFile(client(), { name, mime: CONTAINER_MIME, bytes }, translate('feedback.cvnDownloaded'));
}

export async function exportWorkbook(kind: WorkbookKind = 'data'): Promise<ExportOutcome | undefined> {
  const doc = documentStore.snapshot();
  if (!doc) return undefined;
  // The PDF export and its print document load on first use.
  const { previewParameters } = await import('../../preview/exportPdf');
  return exportExcel(doc, client(), kind, previewParameters(doc));
}

export async function exportPdfFile(): Promise<ExportOutcome | undefined> {
  const doc = documentStore.snapshot();
  if (!doc) return undefined;
  const { exportRenderedPdf } = await import('../../preview/exportPdf');
  return exportRenderedPdf(client(), doc);
}

/** The export menu's items; `report` shows each outcome. The PDF needs the shell's engine. */
export function exportMenuItems(report: (outcome: ExportOutcome | undefined) => void): MenuItem[] {
  const items: MenuItem[] = [
    { label: translate('export.cvn'), run: () => void exportContainer(false).then(report) },
    { label: translate('export.cvnNoData'), hint: translate('export.cvnNoData.hint'), run: () => void exportContainer(true).then(report) },
    { label: translate('preview.excel'), run: () => void exportWorkbook('data').then(report) },
    { label: translate('preview.excelReport'), run: () => void exportWorkbook('report').then(report) },
  ];
  if (shellFlags.shellPresent) items.push({ label: translate('preview.pdf'), run: () => void exportPdfFile().then(report) });
  return items;
}
