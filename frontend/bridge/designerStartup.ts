// Start-up of the designer screen in its two settings. In embed mode preferences, state and storage go
// through the shell and the shell's hooks are installed; in a plain browser reports live in IndexedDB and
// other windows hear of each save. Every start-up carries a generation: once the screen is left, or a
// newer start-up began, an older one stops at its next awaited step.

import { effect } from '@preact/signals';
import { newDocument } from '../model';
import { loadDictionary } from '../ui/i18n/dictionaries';
import { isLanguage, setLocale } from '../ui/i18n/locale';
import { errorText, translate } from '../ui/i18n/translate';
import { startAutosave } from './autosave';
import { createBrowserLibrary, createBrowserPersist, createBrowserTemplates, readActiveId, writeActiveId } from './browserLibrary';
import { createHttpDesktopApi } from './client';
import { uniqueShellStem } from './desktopLibrary';
import { takeEarlyAnswers } from './earlyAnswers';
import { untitledFollowsLanguage } from './untitledFollowsLanguage';
import { createDesktopPersist } from './desktopPersist';
import { openDocChannel, type DocChannel } from './docChannel';
import { embedState } from './embedState';
import { showNotice } from './feedback';
import { installDesktopHooks, setNewDocAction } from './hooks';
import { memoryStores, openBrowserStores, type KeyValueStores } from './idbStores';
import { setLeaveWarning } from './leaveWarning';
import { checkShellPresence } from './presence';
import { applyPrefs, currentPrefs } from './prefs';
import { randomReportId } from './randomId';
import { newReport, openLastOpened, openUnstored, saveReport } from './reportActions';
import { installSaveShortcut, setSaveAction } from './saveAction';
import { documentRevision, documentStore, openDocId, saveState } from './session';
import { safeFileStem, untitledName } from './stems';
import { ensureDesktopLibrary, installBrowserStorage } from './storageSlots';
import type { DesktopApi } from './types';
import type { Workspace } from './workspace';

const PREFS_DELAY_MS = 500;
const STATE_DELAY_MS = 300;

let generation = 0;

/** Starts the designer's bridge work; the answer stops it when the screen is left. */
export function startDesigner(client: DesktopApi = createHttpDesktopApi()): () => void {
  const mine = ++generation;
  const alive = () => mine === generation;
  const stops: Array<() => void> = [];
  let current: Workspace | undefined;

  const useWorkspace = (workspace: Workspace) => {
    current = workspace;
    setSaveAction(() => saveReport(workspace));
    setNewDocAction(() => { void newReport(workspace); });
  };

  const start = embedState.active ? startEmbedded : startInBrowser;
  void start(client, alive, stops, useWorkspace);
  installSaveShortcut();
  setLeaveWarning(true);

  return () => {
    if (alive()) generation += 1;
    // The autosave may already run while the start-up still waits for the shell.
    current?.autosave?.stop();
    for (const stop of stops) stop();
    setLeaveWarning(false);
  };
}

async function startEmbedded(client: DesktopApi, alive: () => boolean, stops: Array<() => void>,
  useWorkspace: (workspace: Workspace) => void): Promise<Workspace | undefined> {
  const library = ensureDesktopLibrary(client);
  const workspace: Workspace = { embed: true, client, library, persist: createDesktopPersist(client) };
  useWorkspace(workspace);
  installDesktopHooks();
  // The untitled report's id needs the shell's report list as well as its language: both are asked for
  // at once (or were, as the page started), so the report opens one round trip sooner.
  const early = takeEarlyAnswers();
  const listed = documentStore.doc ? undefined : early?.reports ?? client.listReports();
  const prefsApplied = (early?.prefs ?? client.getPrefs()).then(async prefs => {
    if (!alive()) return;
    if (prefs.ok) applyPrefs(prefs.data);
    embedState.sink = next => { void client.setPrefs(next); };
    // A language switches once its dictionary is in; with the dictionary loaded, setting it again switches at once.
    const language = prefs.ok ? prefs.data.locale : undefined;
    if (isLanguage(language) && (await loadDictionary(language)) && alive()) setLocale(language);
    // Only what changes from here on goes back to the shell: echoing what was just read would undo a setting
    // the shell took meanwhile (from its own menu or another page).
    if (alive()) stops.push(watchDebounced(() => JSON.stringify(currentPrefs()), PREFS_DELAY_MS, () => embedState.push(currentPrefs()), false));
  });
  stops.push(watchDebounced(() => {
    void documentRevision.value;
    return JSON.stringify({ name: documentStore.doc?.meta.name ?? '', dirty: documentStore.dirty });
  }, STATE_DELAY_MS, state => { void client.postState(JSON.parse(state)); }));

  if (!documentStore.doc) {
    // The shell's language decides the untitled name, so its preferences come first.
    await prefsApplied;
    if (!alive()) return undefined;
    const id = await openUntitledInShell(workspace, () => listed ?? client.listReports(), alive);
    if (id === undefined) return undefined;
    stops.push(untitledFollowsLanguage(id, untouched =>
      openUntitledInShell(workspace, () => client.listReports(), () => alive() && untouched())));
  } else if (openDocId.value === undefined) {
    const id = await library.uniqueStem(safeFileStem(documentStore.doc.meta.name));
    if (!alive()) return undefined;
    openDocId.value = id;
  }
  if (!alive()) return undefined;
  workspace.autosave = startAutosave(documentStore, workspace.persist, () => openDocId.value, saveState);
  await finishStart(workspace, alive);
  return workspace;
}

async function startInBrowser(client: DesktopApi, alive: () => boolean, stops: Array<() => void>,
  useWorkspace: (workspace: Workspace) => void): Promise<Workspace | undefined> {
  const stores = await openStoresOrMemory();
  if (!alive()) return undefined;
  const channel: DocChannel = openDocChannel((docId, docVersion) => void reloadNewer(workspace, docId, docVersion));
  stops.push(() => channel.close());
  const persist = createBrowserPersist(stores, channel.announce);
  const library = installBrowserStorage(createBrowserLibrary(stores), createBrowserTemplates(stores));
  const workspace: Workspace = { embed: false, client, library, persist, rememberOpen: id => writeActiveId(stores, id) };
  useWorkspace(workspace);

  if (!documentStore.doc) {
    const reopened = await reopenActive(stores, workspace);
    if (!alive()) return undefined;
    if (!reopened) {
      const id = await openUntitledInBrowser(workspace, alive);
      if (id === undefined) return undefined;
      stops.push(untitledFollowsLanguage(id, untouched => openUntitledInBrowser(workspace, () => alive() && untouched())));
    }
  } else if (openDocId.value === undefined) {
    openDocId.value = randomReportId();
  }
  if (!alive()) return undefined;
  workspace.autosave = startAutosave(documentStore, persist, () => openDocId.value, saveState);
  await finishStart(workspace, alive);
  return workspace;
}

// A new untitled report, unstored, under the language's untitled name; `still` is asked again after the
// wait for the names taken, and the answer is the report's id (undefined: it was not opened).
async function openUntitledInShell(workspace: Workspace, listReports: DesktopApi['listReports'],
  still: () => boolean): Promise<string | undefined> {
  const name = translate('doc.untitled');
  const id = await uniqueShellStem({ listReports }, safeFileStem(name));
  if (!still()) return undefined;
  await openUnstored(workspace, newDocument(name, new Date().toISOString()), id);
  return id;
}

async function openUntitledInBrowser(workspace: Workspace, still: () => boolean): Promise<string | undefined> {
  const names = (await workspace.library.listSummaries()).map(summary => summary.name);
  if (!still()) return undefined;
  const id = randomReportId();
  await openUnstored(workspace, newDocument(untitledName(translate('doc.untitled'), names), new Date().toISOString()), id);
  return id;
}

async function finishStart(workspace: Workspace, alive: () => boolean): Promise<void> {
  await checkShellPresence(workspace.client);
  if (alive()) await openLastOpened(workspace);
}

async function openStoresOrMemory(): Promise<KeyValueStores> {
  const opened = await openBrowserStores();
  if (opened.ok) return opened.value;
  // The designer still works on its open report; it is kept for this page only.
  showNotice('error', errorText(opened.error.code));
  return memoryStores();
}

/** Reopens the report that was active last time; false when there is none or it no longer loads. */
async function reopenActive(stores: KeyValueStores, workspace: Workspace): Promise<boolean> {
  const id = await readActiveId(stores);
  if (id === undefined) return false;
  const loaded = await workspace.persist.load(id);
  if (!loaded.ok) showNotice('error', errorText(loaded.error.code));
  if (!loaded.ok || !loaded.value) return false;
  documentStore.open(loaded.value.doc, { docVersion: loaded.value.docVersion });
  openDocId.value = id;
  saveState.value = 'idle';
  return true;
}

/** Another window saved `docId`; a window showing an older version of it takes the newer one. */
async function reloadNewer(workspace: Workspace, docId: string, docVersion: number): Promise<void> {
  if (docId !== openDocId.value || docVersion <= documentStore.docVersion) return;
  const loaded = await workspace.persist.load(docId);
  if (!loaded.ok || !loaded.value || openDocId.value !== docId) return;
  documentStore.replace(loaded.value.doc, loaded.value.docVersion);
  saveState.value = 'saved';
}

/** Runs `act` with the watched value once it stayed unchanged for `delayMs`; at start too, unless `fromStart` is false. */
function watchDebounced(read: () => string, delayMs: number, act: (value: string) => void, fromStart = true): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let skip = !fromStart;
  const dispose = effect(() => {
    const value = read();
    clearTimeout(timer);
    if (skip) {
      skip = false;
      return;
    }
    timer = setTimeout(() => act(value), delayMs);
  });
  return () => {
    clearTimeout(timer);
    dispose();
  };
}
