// The library dialog's actions over a host: opening and closing, the reports tab (open, rename,
// duplicate, delete with undo), the header actions and the previews, one queue per kind. Every failing
// library call ends in an error toast and leaves the lists as they were; only new, import and opening a
// template close the dialog before their work.

import { documentStore, openDocId, openReport, saveState } from '../../bridge/session';
import { randomReportId } from '../../bridge/randomId';
import { safeFileStem } from '../../bridge/stems';
import type { LibraryRecord } from '../../bridge/libraryTypes';
import type { ReportDocument } from '../../model';
import { sessionStore } from '../../preview/sessionStore';
import type { RenderClient } from '../../engine/worker/client';
import { errorText, translate } from '../i18n/translate';
import { readImportedContainer } from './importedContainer';
import type { LibraryHost } from './host';
import { createLibraryState, withEntry } from './libraryState';
import { renamedName } from './names';
import { savesSettled } from './pendingSaves';
import { createPreviewQueue } from './previewQueue';
import { createTemplateActions } from './templateActions';
import { errorThumb, needsThumb, renderThumb } from './thumbs';

export type Library = ReturnType<typeof createLibrary>;

/** The name of a copy: "{name} (kopie)" in the current language. */
export const copyName = (name: string): string => translate('library.copyName', { name });

export function createLibrary(host: LibraryHost, render?: RenderClient['render']) {
  const state = createLibraryState();
  const fault = (code: string | undefined) => host.toast('error', errorText(code || 'doc'));
  const nameOf = (id: string) => state.records.value?.find(record => record.id === id)?.name ?? id;

  const reportQueue = createPreviewQueue(async id => {
    const docVersion = state.records.value?.find(record => record.id === id)?.docVersion ?? 0;
    const loaded = await host.library()?.loadDoc(id);
    const thumb = loaded?.ok ? await renderThumb(loaded.value.doc, docVersion, render) : errorThumb(docVersion);
    state.thumbs.value = withEntry(state.thumbs.value, id, thumb);
  });

  async function reloadRecords(): Promise<void> {
    const library = host.library();
    if (!library) return;
    const records = await library.listSummaries();
    state.records.value = records;
    for (const record of records) if (needsThumb(state.thumbs.value.get(record.id), record.docVersion)) reportQueue.add(record.id);
  }

  /** Waits for the open report's saves; a failed one with changes left shows its error and answers false. */
  async function settleSaves(): Promise<boolean> {
    if ((await savesSettled(saveState)) !== 'error' || !documentStore.dirty) return true;
    host.toast('error', translate('feedback.saveFailed'));
    return false;
  }

  function afterOpening(id: string): void {
    sessionStore.forgetReportValues();
    host.resetView();
    void host.rememberOpen(id);
  }

  /**
   * Opens `doc` as a new report and stores it (at its first change when `store` is false): in embed mode
   * under a free file stem made from its name, so the shell's list shows that name, otherwise under a random id.
   */
  async function openAsNew(doc: ReportDocument, store = true): Promise<boolean> {
    if (!(await settleSaves())) return false;
    const library = host.library();
    const id = host.embed && library ? await library.uniqueStem(safeFileStem(doc.meta.name)) : randomReportId();
    sessionStore.forgetReportValues();
    host.resetView();
    const stored = await host.openAndStore(doc, id, store);
    if (!stored) fault('storage-failed');
    return stored;
  }

  const templates = createTemplateActions({ host, state, render, openAsNew, close: () => closeLibrary(), fault });

  async function openLibrary(): Promise<void> {
    state.open.value = true;
    await reloadRecords();
    await templates.reloadTemplates();
  }

  function closeLibrary(): void {
    state.open.value = false;
  }

  async function openRecord(id: string): Promise<void> {
    const library = host.library();
    if (!library || !(await settleSaves())) return;
    const loaded = await library.loadDoc(id);
    if (!loaded.ok) return fault(loaded.error.code);
    openStored(id, loaded.value);
    closeLibrary();
  }

  function openStored(id: string, record: LibraryRecord): void {
    openReport(record.doc, id, record.docVersion);
    // Loaded as stored, so nothing is waiting to be saved.
    saveState.value = 'saved';
    afterOpening(id);
  }

  async function renameRecord(id: string, typed: string): Promise<void> {
    const library = host.library();
    const name = renamedName(typed, nameOf(id));
    if (!library || name === undefined) return;
    if (id === openDocId.value) await renameOpen(id, name);
    else if ((await library.rename(id, name)) === undefined) fault('storage-failed');
    await reloadRecords();
  }

  // The document's name changes first, as an undoable step; in embed mode the file then follows it, once
  // the autosave has written the new name under the old file.
  async function renameOpen(id: string, name: string): Promise<void> {
    const renamed = documentStore.dispatch('meta.update', { name }, { label: translate('inspector.name') });
    if (!renamed.ok) return fault(renamed.error.code);
    if (!(await settleSaves()) || !host.embed) return;
    const newId = await host.library()?.rename(id, name);
    if (newId === undefined) return fault('storage-failed');
    if (openDocId.value === id) openDocId.value = newId;
    state.thumbs.value = withEntry(state.thumbs.value, id, undefined);
  }

  async function duplicateRecord(id: string): Promise<void> {
    const library = host.library();
    if (!library) return;
    if ((await library.duplicate(id, copyName(nameOf(id)))) === undefined) fault('storage-failed');
    await reloadRecords();
  }

  async function deleteRecord(id: string): Promise<void> {
    const library = host.library();
    if (!library) return;
    const name = nameOf(id);
    // The shell keeps a deleted report in its trash; browser storage needs the record to put it back.
    const loaded = host.embed ? undefined : await library.loadDoc(id);
    const record = loaded?.ok ? loaded.value : undefined;
    if ((await library.remove(id)) === undefined) return fault('storage-failed');
    state.thumbs.value = withEntry(state.thumbs.value, id, undefined);
    await reloadRecords();
    host.toast('info', translate('library.deleted', { name }), {
      label: translate('library.undo'),
      run: () => void restoreRecord(record, id),
    });
  }

  async function restoreRecord(record: LibraryRecord | undefined, id: string): Promise<void> {
    const restored = await host.library()?.restore(record, id);
    if (restored && !restored.ok) fault(restored.error.code);
    await reloadRecords();
  }

  function newReport(): void {
    closeLibrary();
    host.newReport();
  }

  async function importReport(): Promise<void> {
    const bytes = await host.chooseFile('.cvn');
    if (!bytes) return;
    closeLibrary();
    const content = readImportedContainer(bytes);
    if (!content.ok) return host.toast('error', content.message);
    if (await openAsNew(content.value.document)) host.toast('info', translate('feedback.cvnOpened'));
  }

  async function duplicateOpen(): Promise<void> {
    if (!(await settleSaves())) return;
    const doc = documentStore.snapshot();
    if (!doc) return;
    await openAsNew({ ...doc, meta: { ...doc.meta, name: copyName(doc.meta.name) } });
    await reloadRecords();
  }

  return {
    state,
    openLibrary, closeLibrary, reloadRecords,
    openRecord, renameRecord, duplicateRecord, deleteRecord, newReport, importReport, duplicateOpen,
    ...templates.actions,
    /** Settles once both preview queues are done. */
    previewsIdle: () => Promise.all([reportQueue.idle(), templates.idle()]).then(() => undefined),
  };
}
