// Where an exported file goes. In the desktop window the shell writes it into its datasets folder and
// the message names the path; in any other page (an ordinary browser, with or without a shell behind
// it) the browser's own download takes it, since that is where a browser user looks for it.

import { offerDownload } from '../../bridge/browserDownload';
import { shellFlags } from '../../bridge/shellFlags';
import { downloadToShell } from '../../bridge/shellDownload';
import type { DesktopApi } from '../../bridge/types';
import { errorText, translate } from '../i18n/translate';

export interface ExportOutcome { kind: 'info' | 'error'; text: string }

export interface ExportFile { name: string; mime: string; bytes: Uint8Array }

/** Whether the page runs in the desktop window, which gives the page its own ping function. */
export const inDesktopWindow = (): boolean => typeof (globalThis as { pbPing?: unknown }).pbPing === 'function';

/** Whether exports go to the shell rather than to the browser's download. */
export const exportsToShell = (): boolean => shellFlags.shellPresent && inDesktopWindow();

/** Delivers the file; `done` is the message of a browser download, the shell's path is named instead. */
export async function deliverFile(client: Pick<DesktopApi, 'download' | 'listReports'>, file: ExportFile, done: string): Promise<ExportOutcome> {
  if (!exportsToShell()) {
    offerDownload(file.bytes, file.name, file.mime);
    return { kind: 'info', text: done };
  }
  const answer = await downloadToShell(client, file);
  return answer.ok ? { kind: 'info', text: translate('feedback.fileSaved', { path: answer.data.path }) } : { kind: 'error', text: errorText(answer.error.code) };
}
