// The page's one document store and what goes with the open report: the id it is stored under and the
// state of its saving. Screens read these signals; the bridge's start-up, save and autosave write them.

import { signal } from '@preact/signals';
import { createDocumentStore, type ReportDocument } from '../model';

export type SaveState = 'idle' | 'pending' | 'saving' | 'saved' | 'error';

export const documentStore = createDocumentStore();

/** The storage id of the open report; undefined without a report or before it has one. */
export const openDocId = signal<string | undefined>(undefined);
export const saveState = signal<SaveState>('idle');

/** Bumped on every store notification, so that components reading it follow the document. */
export const documentRevision = signal(0);
documentStore.onChange(() => { documentRevision.value += 1; });

/** Opens `doc` under `id` as a fresh version; earlier history and save state are dropped. */
export function openReport(doc: ReportDocument, id: string | undefined, docVersion?: number): void {
  openDocId.value = id;
  saveState.value = 'idle';
  documentStore.open(doc, { docVersion });
}

export function closeReport(): void {
  openDocId.value = undefined;
  saveState.value = 'idle';
  documentStore.close();
}
