// The toolbar's exports of the open report: the .cvn container, the container without the rows of
// imported and fetched datasets, and the Excel workbook. With a shell the file goes into its datasets
// folder (a container under a name no stored report has), else to the browser's download.

import { offerDownload } from '../../bridge/browserDownload';
import { createHttpDesktopApi } from '../../bridge/client';
import { documentStore } from '../../bridge/session';
import { shellFlags } from '../../bridge/shellFlags';
import { downloadToShell } from '../../bridge/shellDownload';
import type { DesktopApi } from '../../bridge/types';
import {
  assetBytesOf, CONTAINER_MIME, downloadName, stripUnsharedData, writeContainer, type ReportDocument,
} from '../../model';
import { exportExcel } from '../../preview';
import { errorText, translate } from '../i18n/translate';

export interface ExportOutcome { kind: 'info' | 'error'; text: string }

let pageClient: DesktopApi | undefined;
const client = () => (pageClient ??= createHttpDesktopApi());

/** Writes the open report as a container; `withoutData` leaves out the rows that can be fetched again. */
export async function exportContainer(withoutData: boolean): Promise<ExportOutcome | undefined> {
  const open = documentStore.snapshot();
  if (!open) return undefined;
  const doc: ReportDocument = withoutData ? stripUnsharedData(open) : open;
  const name = downloadName(doc.meta.name, '.cvn', translate('doc.untitled'));
  const bytes = writeContainer(doc, assetBytesOf(doc));
  const done: ExportOutcome = { kind: 'info', text: translate('feedback.cvnDownloaded') };
  if (!shellFlags.shellPresent) {
    offerDownload(bytes, name, CONTAINER_MIME);
    return done;
  }
  const answer = await downloadToShell(client(), { name, mime: CONTAINER_MIME, bytes });
  return answer.ok ? done : { kind: 'error', text: errorText(answer.error.code) };
}

export async function exportWorkbook(): Promise<ExportOutcome | undefined> {
  const doc = documentStore.snapshot();
  if (!doc) return undefined;
  return exportExcel(doc, client(), shellFlags.shellPresent);
}
