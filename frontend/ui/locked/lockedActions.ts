// What the locked designer does with its report: save on request to the shell under the report's name,
// and mark every change as waiting to be saved.

import { showNotice } from '../../bridge/feedback';
import { documentStore, saveState } from '../../bridge/session';
import type { DesktopApi } from '../../bridge/types';
import { translate } from '../i18n/translate';

/** Saves a copy of the open report to the shell under `name`; a change made meanwhile stays unsaved. */
export async function saveLockedReport(client: Pick<DesktopApi, 'save'>, name: string): Promise<void> {
  const doc = documentStore.snapshot();
  if (!doc) return;
  const version = documentStore.docVersion;
  saveState.value = 'saving';
  const saved = await client.save({ name, doc });
  if (!saved.ok) {
    saveState.value = 'error';
    showNotice('error', translate('feedback.saveFailed'));
    return;
  }
  if (documentStore.docVersion === version) documentStore.markSaved();
  saveState.value = documentStore.dirty ? 'pending' : 'saved';
  showNotice('info', translate('feedback.saved'));
}

/** Marks the save state pending on every change; there is no autosave here. Answers the unsubscribe. */
export function followChanges(): () => void {
  return documentStore.onChange(() => {
    if (documentStore.dirty && saveState.value !== 'saving') saveState.value = 'pending';
  });
}
