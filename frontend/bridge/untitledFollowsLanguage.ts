// An untitled report nobody has changed yet follows a language switch: it is opened anew under the new
// language's untitled name, as if the page had started in that language. Once changed (and so stored), or
// when another report is open, nothing is renamed.

import { effect } from '@preact/signals';
import { locale } from '../ui/i18n/locale';
import { documentStore, openDocId, saveState } from './session';

/**
 * Watches the language while the untitled report `id` stays open and unchanged. `reopen` opens a fresh
 * untitled report, checking `untouched` again after its own waits, and answers its id (undefined: it did not).
 */
export function untitledFollowsLanguage(id: string,
  reopen: (untouched: () => boolean) => Promise<string | undefined>): () => void {
  let current = id;
  let seen = false;
  const untouched = () => openDocId.peek() === current && saveState.peek() === 'idle'
    && !documentStore.dirty && documentStore.undoLabels.length === 0;
  return effect(() => {
    void locale.value;
    // The effect's first run is the language the report was opened in.
    if (!seen) {
      seen = true;
      return;
    }
    if (untouched()) void reopen(untouched).then(next => { if (next !== undefined) current = next; });
  });
}
