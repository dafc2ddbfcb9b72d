// Autosave: every change of the open document makes the save state pending; once 300 ms pass without a
// further change the document is written through the persistence. Writes run one after another, and a
// failed write is retried by the next change.

import type { Signal } from '@preact/signals';
import type { DocumentStore } from '../model';
import type { DocPersist } from './libraryTypes';
import type { SaveState } from './session';

export const AUTOSAVE_DELAY_MS = 300;

export interface Autosave {
  /** Writes a pending change now and waits for every write under way. */
  flush(): Promise<void>;
  stop(): void;
}

export function startAutosave(store: DocumentStore, persist: DocPersist, docId: () => string | undefined,
  state: Signal<SaveState>, delayMs = AUTOSAVE_DELAY_MS): Autosave {
  let seenVersion = store.docVersion;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let writing: Promise<void> = Promise.resolve();

  const write = () => {
    timer = undefined;
    writing = writing.then(async () => {
      const id = docId();
      const copy = store.snapshot();
      if (!copy || id === undefined) return;
      const version = store.docVersion;
      state.value = 'saving';
      const saved = await persist.save(id, copy, version);
      // A change made during the write keeps the state pending for its own write.
      if (timer === undefined) state.value = saved.ok ? 'saved' : 'error';
    });
  };

  const unsubscribe = store.onChange(() => {
    const changed = store.docVersion !== seenVersion;
    seenVersion = store.docVersion;
    // Opening, closing and marking saved also notify; only an edit leaves the document dirty.
    if (!changed || !store.dirty || !store.doc) return;
    state.value = 'pending';
    clearTimeout(timer);
    timer = setTimeout(write, delayMs);
  });

  return {
    async flush() {
      if (timer !== undefined) {
        clearTimeout(timer);
        write();
      }
      await writing;
    },
    // A change still waiting is written rather than dropped.
    stop() {
      if (timer !== undefined) {
        clearTimeout(timer);
        write();
      }
      unsubscribe();
    },
  };
}
