// The designer's report actions over the bridge: a new report, saving, and opening the report the shell
// opened from disk. Each ends with a notice for the user; none throws.

import {
  assetBytesOf, CONTAINER_MIME, downloadName, newDocument, parseDocument, writeContainer, type ReportDocument,
} from '../model';
import { errorText, translate } from '../ui/i18n/translate';
import { offerDownload } from './browserDownload';
import { uniqueShellStem } from './desktopLibrary';
import { showNotice } from './feedback';
import { randomReportId } from './randomId';
import { hasOpenFlag, searchWithoutOpen } from './routes';
import { documentStore, openDocId, openReport, saveState } from './session';
import { safeFileStem, untitledName } from './stems';
import type { Workspace } from './workspace';

/** Opens `doc` under `id` and writes it at once, so that it is in the library from the start. */
export async function openAndStore(workspace: Workspace, doc: ReportDocument, id: string): Promise<boolean> {
  openReport(doc, id);
  const remembered = workspace.rememberOpen?.(id);
  saveState.value = 'saving';
  const saved = await workspace.persist.save(id, doc, documentStore.docVersion);
  await remembered;
  if (openDocId.value === id) saveState.value = saved.ok ? 'saved' : 'error';
  return saved.ok;
}

/**
 * Opens `doc` under `id` without writing it: an untitled report or a starter is stored by its first
 * change (the autosave) or by Save, so starting the designer or looking at a starter leaves nothing behind.
 */
export async function openUnstored(workspace: Workspace, doc: ReportDocument, id: string): Promise<void> {
  openReport(doc, id);
  saveState.value = 'idle';
  await workspace.rememberOpen?.(id);
}

let newReportChain: Promise<void> = Promise.resolve();

/** Creates, opens and stores a new untitled report; calls queue behind each other. */
export function newReport(workspace: Workspace): Promise<void> {
  const run = newReportChain.then(() => createNewReport(workspace));
  newReportChain = run.catch(() => undefined);
  return run;
}

async function createNewReport(workspace: Workspace): Promise<void> {
  await workspace.autosave?.flush();
  const names = (await workspace.library.listSummaries()).map(summary => summary.name);
  const name = untitledName(translate('doc.untitled'), names);
  const id = workspace.embed ? await workspace.library.uniqueStem(safeFileStem(name)) : randomReportId();
  await openAndStore(workspace, newDocument(name, new Date().toISOString()), id);
  showNotice('info', translate('feedback.newDoc'));
}

/** Saves the open report: into the shell's library in embed mode, else to storage and as a download. */
export async function saveReport(workspace: Workspace): Promise<void> {
  if (workspace.embed) return saveToShell(workspace);
  const doc = documentStore.snapshot();
  if (!doc) return;
  await workspace.autosave?.flush();
  // A report never changed has not been stored yet: Save stores it.
  const id = openDocId.value;
  if (id !== undefined && saveState.value === 'idle') {
    const stored = await workspace.persist.save(id, doc, documentStore.docVersion);
    saveState.value = stored.ok ? 'saved' : 'error';
  }
  documentStore.markSaved();
  offerDownload(writeContainer(doc, assetBytesOf(doc)), downloadName(doc.meta.name, '.cvn', translate('doc.untitled')),
    CONTAINER_MIME);
  showNotice('info', translate('feedback.cvnDownloaded'));
}

async function saveToShell(workspace: Workspace): Promise<void> {
  const doc = documentStore.snapshot();
  if (!doc) return;
  const version = documentStore.docVersion;
  saveState.value = 'saving';
  const saved = await workspace.client.save({ name: openDocId.value ?? safeFileStem(doc.meta.name), doc });
  if (!saved.ok) {
    saveState.value = 'error';
    showNotice('error', translate('feedback.saveFailed'));
    return;
  }
  // An edit made while saving is not in the saved copy, so it stays marked.
  if (documentStore.docVersion === version) documentStore.markSaved();
  saveState.value = 'saved';
  showNotice('info', translate('feedback.saved'));
}

export interface PageAddress {
  search: string;
  /** Replaces the address's search part without adding a history entry. */
  replaceSearch(search: string): void;
}

const pageAddress = (): PageAddress => ({
  search: location.search,
  replaceSearch: search => history.replaceState(history.state, '', location.pathname + search + location.hash),
});

/**
 * With "open=1" in the address, opens the report the shell last opened from disk under a free id, so that
 * it never replaces a stored report; the flag is then removed from the address.
 */
export async function openLastOpened(workspace: Workspace, address: PageAddress = pageAddress()): Promise<void> {
  if (!hasOpenFlag(address.search)) return;
  try {
    if (!(await workspace.client.ping()).ok) return;
    const last = await workspace.client.lastOpened();
    if (!last.ok || last.data.doc === null) return;
    const parsed = parseDocument(last.data.doc);
    if (!parsed.ok) {
      showNotice('error', errorText(parsed.error.code));
      return;
    }
    const id = workspace.embed
      ? await uniqueShellStem(workspace.client, safeFileStem(parsed.value.meta.name))
      : randomReportId();
    await workspace.autosave?.flush();
    await openAndStore(workspace, parsed.value, id);
    showNotice('info', translate('feedback.cvnOpened'));
  } finally {
    address.replaceSearch(searchWithoutOpen(address.search));
  }
}
